#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace bb {

class Ball;
class CameraFollow;
class Collider2D;
class FieldLinks;
class Player;
class Sprite;
class SpriteRenderer;

// A pooled bomb that a brick carries: a real bomb (its trigger area blasts
// the bricks around it) or a lights-out bomb (the field goes dark), drawn
// anew at each hand-out. Parked at _dockPosition while free.
//
// The object needs a SpriteRenderer, a dynamic Rigidbody2D (gravity 0: the
// bricks it must meet are kinematic) and a trigger collider, the blast area,
// which the bomb switches on only while it goes off.
//
// Template-set: `bomb` and `lightsout`, the pictures of the two kinds.
class Bomb : public Behaviour {
 public:
  static constexpr float kDockDelay = 0.5f;  // how long a blast lasts
  static constexpr float kShakeSeconds = 0.6f;
  static constexpr float kShakeStrength = 0.5f;
  static constexpr float kChainMultiplier = 1.5f;

  static void describe(ClassBuilder<Bomb>& c);

  Behaviour* HudSettingsEtcScript = nullptr;  // the HUD behaviour (FieldLinks::hud)
  Player* playerScript = nullptr;
  std::string tagz;
  bool docked = true;
  Sprite* bomb = nullptr;
  Sprite* lightsout = nullptr;

  // Onto a brick at `position`; `movingExisting` false takes it out of the
  // pool (and draws its kind), true only carries it along with its brick.
  void move(Vec3 position, bool movingExisting);
  // A level's preset: the bomb just handed out darkens the field, whatever
  // its draw said.
  void makeLightsOut();
  // The carrying brick broke: a real bomb blasts, a lights-out bomb darkens.
  void xplode(Ball* ball);
  // Run by the half-second calls a blast schedules; parks the bomb unless
  // the call was made before its latest hand-out.
  void dock();
  Vec3 getPosition() const;
  bool isRealBomb() const { return _bomb; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(Collider2D& other) override;

 private:
  void findReferences();
  void scheduleDock();
  // Back into the pool, whatever calls are still pending.
  void park();
  void blast(GameObject& brickObject);

  FieldLinks* _links = nullptr;
  Transform* _transform = nullptr;
  Collider2D* _collider = nullptr;
  Vec3 _dockPosition;
  SpriteRenderer* _renderer = nullptr;
  CameraFollow* _mainCamera = nullptr;
  Ball* _ballz = nullptr;
  Vec3 _scale;
  float _scaleValue = 0;
  Vec3 _colliderPosition;
  bool _bomb = false;
  // Delayed calls cannot be cancelled, and a bomb may be parked and handed
  // out again while calls from its last blast are pending. Every hand-out
  // starts a new generation; each pending call remembers the one it was made
  // in. All wait the same half second, so they come due in this order.
  int32_t _handOuts = 0;
  std::vector<int32_t> _dockCallsFor;
};

}  // namespace bb
