#pragma once
#include <vector>

#include "platform/render/ParticlePool.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace bb {

class Sprite;

struct FloatRange {
  float min = 0, max = 0;
  friend bool operator==(FloatRange, FloatRange) = default;
};

// A colour gradient over 0..1 (a particle's life): keys sorted by time,
// interpolated between, held beyond the ends. Empty means plain white.
struct GradientKey {
  float time = 0;
  Color color{};
};
struct Gradient {
  std::vector<GradientKey> keys;
  Color evaluate(float t) const;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

enum class ParticleShape {
  Point,   // all from the object's position
  Circle,  // from a random point inside `shapeRadius`, flying outwards
  Cone,    // along `shapeDirection`, spread by up to `shapeAngle` degrees either side
};
enum class SimulationSpace { World, Local };

// A particle effect (brick dust, sparks, explosions). Particles age with
// game time, so they freeze while the game is paused; randomness comes from
// the cosmetic stream. The pool is fixed at maxParticles.
//
// Properties (plus enabled, sortingOrder of Renderer):
//   duration           float           5         seconds of one cycle
//   looping            bool            true      cycles again after duration
//   playOnAwake        bool            true      plays when its object becomes active
//   startLifetime      FloatRange      5,5       seconds, random in [min, max]
//   startSpeed         FloatRange      5,5       units per second
//   startSize          FloatRange      1,1       diameter, world units
//   startColor         Color           1,1,1,1
//   colorOverLifetime  Gradient        (none)    multiplies startColor
//   sizeOverLifetime   Vec2            1,1       size multiplier at birth, at death
//   gravity            float           0         units/s^2 pulling down (-y)
//   rateOverTime       float           10        particles per second
//   bursts             ParticleBurst[] (none)    {time, count}
//   shape              ParticleShape   Cone      "point" | "circle" | "cone"
//   shapeRadius        float           1         circle radius
//   shapeAngle         float           25        cone half-angle, degrees
//   shapeDirection     Vec2            0,1       cone axis (turns with the object)
//   simulationSpace    SimulationSpace Local     "world" | "local"
//   maxParticles       int             1000
//   sprite             Sprite          none      a soft round dot when none
//   blend              BlendMode       Additive  "alpha" | "additive"
class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  // Starts a new cycle (restarting one under way); emission follows
  // emissionEnabled.
  void play();
  // Ends emission; live particles run out their lives.
  void stop();
  // Stops and removes every particle at once.
  void clear();
  // Emits `count` particles now, whether playing or not.
  void emit(int count);
  // Emitting, or particles still alive.
  bool isPlaying() const;
  void setEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }
  bool emissionEnabled() const { return _emissionEnabled; }
  size_t particleCount() const { return _pool.size(); }
  const ParticlePool& particles() const { return _pool; }

  float duration() const { return _duration; }
  void setDuration(float seconds) { _duration = seconds; }
  bool looping() const { return _looping; }
  void setLooping(bool looping) { _looping = looping; }
  bool playOnAwake() const { return _playOnAwake; }
  void setPlayOnAwake(bool play) { _playOnAwake = play; }
  FloatRange startLifetime() const { return _startLifetime; }
  void setStartLifetime(FloatRange seconds) { _startLifetime = seconds; }
  FloatRange startSpeed() const { return _startSpeed; }
  void setStartSpeed(FloatRange speed) { _startSpeed = speed; }
  FloatRange startSize() const { return _startSize; }
  void setStartSize(FloatRange size) { _startSize = size; }
  Color startColor() const { return _startColor; }
  void setStartColor(Color color) { _startColor = color; }
  const Gradient& colorOverLifetime() const { return _colorOverLifetime; }
  void setColorOverLifetime(Gradient gradient) { _colorOverLifetime = std::move(gradient); }
  Vec2 sizeOverLifetime() const { return _sizeOverLifetime; }
  void setSizeOverLifetime(Vec2 startEnd) { _sizeOverLifetime = startEnd; }
  float gravity() const { return _gravity; }
  void setGravity(float unitsPerSecondSquared) { _gravity = unitsPerSecondSquared; }
  float rateOverTime() const { return _rateOverTime; }
  void setRateOverTime(float perSecond) { _rateOverTime = perSecond; }
  const std::vector<ParticleBurst>& bursts() const { return _bursts; }
  void setBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
  ParticleShape shape() const { return _shape; }
  void setShape(ParticleShape shape) { _shape = shape; }
  float shapeRadius() const { return _shapeRadius; }
  void setShapeRadius(float radius) { _shapeRadius = radius; }
  float shapeAngle() const { return _shapeAngle; }
  void setShapeAngle(float degrees) { _shapeAngle = degrees; }
  Vec2 shapeDirection() const { return _shapeDirection; }
  void setShapeDirection(Vec2 direction) { _shapeDirection = direction; }
  SimulationSpace simulationSpace() const { return _space; }
  void setSimulationSpace(SimulationSpace space) { _space = space; }
  int maxParticles() const { return _maxParticles; }
  void setMaxParticles(int count);
  Sprite* sprite() const { return _sprite; }
  void setSprite(Sprite* sprite) { _sprite = sprite; }
  BlendMode blend() const { return _blend; }
  void setBlend(BlendMode blend) { _blend = blend; }

  Rect bounds() const override;
  void draw(WorldBatch& batch) override;
  void simulate(float dt) override;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void spawnOne();
  Vec2 toWorld(Vec2 p) const;

  ParticlePool _pool;
  float _duration = 5;
  bool _looping = true;
  bool _playOnAwake = true;
  FloatRange _startLifetime{5, 5};
  FloatRange _startSpeed{5, 5};
  FloatRange _startSize{1, 1};
  Color _startColor{1, 1, 1, 1};
  Gradient _colorOverLifetime;
  Vec2 _sizeOverLifetime{1, 1};
  float _gravity = 0;
  float _rateOverTime = 10;
  std::vector<ParticleBurst> _bursts;
  ParticleShape _shape = ParticleShape::Cone;
  float _shapeRadius = 1;
  float _shapeAngle = 25;
  Vec2 _shapeDirection{0, 1};
  SimulationSpace _space = SimulationSpace::Local;
  int _maxParticles = 1000;
  Sprite* _sprite = nullptr;
  BlendMode _blend = BlendMode::Additive;

  bool _playing = false;  // the cycle clock runs
  bool _emissionEnabled = true;
  float _cycleTime = 0;
  float _emitDebt = 0;  // fractional particles owed by rateOverTime
  uint32_t _emitted = 0;
};

}  // namespace bb
