#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "play/PlayTags.h"

namespace bb {

class Collider2D;
class ColorAnimator;
class FieldLinks;
class LegacyEmitter;
class Player;
class PointLight;
class Rigidbody2D;

// One pooled ball. The paddle makes fifteen when the level starts; a ball
// is in play (isActive) or parked above the field with its collider, trail
// and light off. Each physics step holds its vertical speed at exactly
// _desiredVelocity and caps the horizontal one; paddle and grey-brick hits
// bend its path by a one-step sideways force.
//
// Template-set: the two trail animators, the six colour arrays and
// ballLightYo.
class Ball : public Behaviour {
 public:
  static void describe(ClassBuilder<Ball>& c);

  bool isActive = false;
  GameObject* player = nullptr;
  Player* playerScript = nullptr;
  Vec3 collisionPlayerForce;
  Vec3 collisionGreyBlockForce;
  Vec3 collisionPosition;
  GameObject* HudSettingsEtc = nullptr;
  Behaviour* HudSettingsEtcScript = nullptr;  // the HUD behaviour (FieldLinks::hud)
  Vec3 floatingNumberPosition;
  Vec3 dockPosition{0, 50, 0};
  Vec3 resetPos;
  Vec3 resetVel;
  PointLight* ballLightYo = nullptr;

  // Puts the ball into play at x = pos, launched straight up.
  void resetBall(float pos);
  // Takes it out of play and parks it at dockPosition.
  void dockBall();
  void freezeBall();
  // Colours the trail after a brick's tag; other tags leave it as it is.
  void setTrailColor(std::string_view color);
  void setTrailColor(BrickColour colour);
  // Awards the points of a hit at `_collisionPosition` (BallScore.cpp).
  void giveScore(Vec3 _collisionPosition, float extraMultiplier, bool isStatic);

  int32_t scoreMultiplier() const { return _scoreMultiplier; }
  float desiredVelocity() const { return _desiredVelocity; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onContactBegin(const Contact2D& contact) override;

 private:
  void applyTrailColors(const std::vector<Color>& colors);
  void floatDigit(int32_t digit, Vec3 at);

  FieldLinks* _links = nullptr;
  Vec3 _velocity;
  float _speed = 0;
  float _desiredVelocity = 0;
  float _maxSpeed = 10;
  int32_t _scoreMultiplier = 0;
  Rigidbody2D* _rigidbody2D = nullptr;
  Transform* _transform = nullptr;
  Vec3 _limitMovementVector;
  GameObject* _trailParticle = nullptr;
  LegacyEmitter* _trailParticleEmitter = nullptr;
  int32_t _score = 0;
  Collider2D* _collider = nullptr;
  ColorAnimator* _particleAnimator1 = nullptr;
  ColorAnimator* _particleAnimator2 = nullptr;
  std::vector<Color> _particleColors;
  std::vector<Color> _redColors;
  std::vector<Color> _blueColors;
  std::vector<Color> _greenColors;
  std::vector<Color> _yellowColors;
  std::vector<Color> _purpleColors;
  std::vector<Color> _greyColors;
};

}  // namespace bb
