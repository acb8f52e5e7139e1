#pragma once
#include <vector>

#include "platform/render/ParticlePool.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace bb {

class ColorAnimator;
class Sprite;

// A continuous world-space emitter (the ball's smoke trail). Each frame it
// emits at a random rate in [minEmission, maxEmission] while `emit` is set;
// particles take their colour and growth from the ColorAnimator components
// on the same object (alternating between them when there are several).
//
// Properties (plus enabled, sortingOrder of Renderer):
//   emit                   bool       true
//   minSize, maxSize       float      0.1, 0.1     diameter, world units
//   minEnergy, maxEnergy   float      3, 3         lifetime, seconds
//   minEmission,
//   maxEmission            float      50, 50       particles per second
//   worldVelocity          Vec2       0,0          start velocity, units/s
//   randomVelocity         Vec2       0,0          plus up to +-this on each axis
//   emitterVelocityScale   float      0.05         share of the emitter's own velocity
//   maxParticles           int        500
//   sprite                 Sprite     none         a soft round dot when none
//   blend                  BlendMode  Alpha        "alpha" | "additive"
class LegacyEmitter : public Renderer {
 public:
  LegacyEmitter();

  bool emitting() const { return _emit; }
  void setEmit(bool emit) { _emit = emit; }
  // Removes every particle.
  void clearParticles() { _pool.clear(); }
  size_t particleCount() const { return _pool.size(); }
  const ParticlePool& particles() const { return _pool; }

  float minSize() const { return _minSize; }
  void setMinSize(float size) { _minSize = size; }
  float maxSize() const { return _maxSize; }
  void setMaxSize(float size) { _maxSize = size; }
  float minEnergy() const { return _minEnergy; }
  void setMinEnergy(float seconds) { _minEnergy = seconds; }
  float maxEnergy() const { return _maxEnergy; }
  void setMaxEnergy(float seconds) { _maxEnergy = seconds; }
  float minEmission() const { return _minEmission; }
  void setMinEmission(float perSecond) { _minEmission = perSecond; }
  float maxEmission() const { return _maxEmission; }
  void setMaxEmission(float perSecond) { _maxEmission = perSecond; }
  Vec2 worldVelocity() const { return _worldVelocity; }
  void setWorldVelocity(Vec2 velocity) { _worldVelocity = velocity; }
  Vec2 randomVelocity() const { return _randomVelocity; }
  void setRandomVelocity(Vec2 velocity) { _randomVelocity = velocity; }
  float emitterVelocityScale() const { return _emitterVelocityScale; }
  void setEmitterVelocityScale(float scale) { _emitterVelocityScale = scale; }
  int maxParticles() const { return _maxParticles; }
  void setMaxParticles(int count);
  Sprite* sprite() const { return _sprite; }
  void setSprite(Sprite* sprite) { _sprite = sprite; }
  BlendMode blend() const { return _blend; }
  void setBlend(BlendMode blend) { _blend = blend; }

  // The animator colouring particle number `serial` (null without any).
  const ColorAnimator* animatorFor(uint32_t serial) const;
  // A particle's current colour and size.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  Rect bounds() const override;
  void draw(WorldBatch& batch) override;
  void simulate(float dt) override;

  void onCreate() override;
  void onEnable() override;

 private:
  ParticlePool _pool;
  std::vector<ColorAnimator*> _animators;
  bool _emit = true;
  float _minSize = 0.1f, _maxSize = 0.1f;
  float _minEnergy = 3, _maxEnergy = 3;
  float _minEmission = 50, _maxEmission = 50;
  Vec2 _worldVelocity{};
  Vec2 _randomVelocity{};
  float _emitterVelocityScale = 0.05f;
  int _maxParticles = 500;
  Sprite* _sprite = nullptr;
  BlendMode _blend = BlendMode::Alpha;

  Vec2 _lastPosition{};
  bool _hasLastPosition = false;
  float _emitDebt = 0;
  uint32_t _emitted = 0;
};

}  // namespace bb
