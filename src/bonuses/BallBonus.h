#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace bb {

class Ball;
class Collider2D;
class FieldLinks;
class ParticleSystem;
class Player;
class Rigidbody2D;
class SpriteRenderer;

// A pooled falling pickup: extra ball ("BallBonus"), paddle-plus
// ("PaddlePlus") or paddle-minus ("PaddleMinus"); the object's tag decides
// what a catch does. Hidden while a brick carries it (the brick shows a
// badge instead); once launched it shows, trails its particles and falls
// straight down until the paddle catches it or it leaves the field.
//
// The object needs a SpriteRenderer, a solid collider (the catch wants the
// contact point) on a layer that meets only the paddle, and a dynamic
// Rigidbody2D with gravity 0: the paddle is kinematic. The pickup moves by
// its transform; its particle systems may sit on children.
class BallBonus : public Behaviour {
 public:
  static constexpr float kSlowestFall = 5;
  static constexpr float kFastestFall = 7.5f;
  static constexpr float kLostBelowY = -11;
  static constexpr float kDockY = 50;
  static constexpr float kCatchMultiplier = 5;

  static void describe(ClassBuilder<BallBonus>& c);

  bool inUse = false;
  bool attachedToBrick = false;
  // Velocity along the pickup's own axes, units per second; only y is set.
  Vec3 translation;
  Vec3 dockPosition;
  bool isFrozen = false;
  Behaviour* HudSettingsEtcScript = nullptr;  // the HUD behaviour (FieldLinks::hud)
  Vec3 rot;

  // Onto a brick at `position` (taking it out of the pool if it was free),
  // or along with its moving brick.
  void move(Vec3 position);
  // The brick broke: show, trail and fall.
  void launchBonus();
  // Caught or lost: back to (0, 50).
  void dockBonus();
  void rotate(Vec3 angles);

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onContactBegin(const Contact2D& contact) override;

 protected:
  GameObject* player = nullptr;
  Player* playerScript = nullptr;

 private:
  void setEmission(bool on);
  // The contact solver may have pushed the body: it moves only by code.
  void stopBody();

  FieldLinks* _links = nullptr;
  Collider2D* _collider = nullptr;
  Transform* _transform = nullptr;
  SpriteRenderer* _renderer = nullptr;
  std::vector<ParticleSystem*> _particleEmitters;
  Ball* _ballz = nullptr;
  Rigidbody2D* _rigidbody2D = nullptr;
};

}  // namespace bb
