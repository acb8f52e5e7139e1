#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace bb {

class Ball;
class BallBonus;
class Bomb;
class Collider2D;
class PickupPools;
class FieldLinks;
class Player;
class Powerup;
class SpriteRenderer;

// A brick of a level. Its tag is its colour: the seven coloured ones break
// on a ball's touch, "Grey Block" only deflects balls. Scene settings make a
// brick slide sideways, slide up and down or spin; while the game runs a
// breakable brick draws pickups at random, within the HUD's allowance, and
// sets off or releases what it carries when it breaks.
class Brick : public Behaviour {
 public:
  static void describe(ClassBuilder<Brick>& c);

  // Scene-set.
  bool movesHorizontally = false;
  bool movesVertically = false;
  bool rotates = false;
  bool explodes = false;
  bool hasBallBonus = false;
  bool hasPaddlePlusBonus = false;
  bool hasPaddleMinusBonus = false;
  // With `explodes`: the bomb the brick starts with darkens the field
  // instead of blasting (a level's preset; drawn bombs pick their kind).
  bool lightsOutBomb = false;
  float horizontalSpeed = 0;
  float verticalSpeed = 0;
  float rotateSpeed = 0;  // degrees per second about z

  std::string tagz;
  Player* playerScript = nullptr;
  Behaviour* HudSettingsEtcScript = nullptr;  // the HUD behaviour (FieldLinks::hud)

  // Called by name 0.15 s after a hit: the brick goes on its next frame.
  void delayedDeath();
  // A blast reached the brick: set off or launch what it carries.
  void externalExplode(Ball* ballzyo);
  void externalReleaseBallBonus();
  void externalReleasePaddlePlusBonus();
  void externalReleasePaddleMinusBonus();

  float moveSpeedHorizontal() const { return _moveSpeedHorizontal; }
  float moveSpeedVertical() const { return _moveSpeedVertical; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onAfterFrame() override;
  void onContactBegin(const Contact2D& contact) override;

 private:
  void drawPickup(const PickupPools& pools);
  void handOutPickup(PickupPools& pools);
  void releasePickupOnHit();
  void launchAndDock(BallBonus*& pickup, bool& flag);
  void breakBy(GameObject& ball);

  FieldLinks* _links = nullptr;
  float _moveSpeedHorizontal = 0;
  float _moveSpeedVertical = 0;
  Vec3 _translation;
  Vec3 _position;
  Vec3 _rotation;
  Transform* _transform = nullptr;
  GameObject* _gameObject = nullptr;
  float _posX = 0;
  float _posY = 0;
  Bomb* _bomb = nullptr;
  BallBonus* _ballBonus = nullptr;
  BallBonus* _paddlePlusBonus = nullptr;
  BallBonus* _paddleMinusBonus = nullptr;
  Powerup* _powerUp = nullptr;
  Collider2D* _collider = nullptr;
  Ball* _myBall = nullptr;
  bool _needToDie = false;
  SpriteRenderer* _renderer = nullptr;
  const MethodDesc* _delayedDeath = nullptr;  // resolved once: every hit schedules it
};

}  // namespace bb
