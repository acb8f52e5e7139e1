#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace bb {

class Ball;
class CameraFollow;
class Collider2D;
class GameHUD;
class Player;
class Sprite;
class SpriteRenderer;

// A pooled bomb that a brick carries: a real bomb (its trigger area blasts
// the bricks around it) or a lights-out bomb (the field goes dark), drawn
// anew at each hand-out. Parked at _dockPosition while free.
class Bomb : public Behaviour {
 public:
  static void describe(ClassBuilder<Bomb>& c);

  GameHUD* HudSettingsEtcScript = nullptr;
  Player* playerScript = nullptr;
  std::string tagz;
  bool docked = true;
  // Template-set pictures of the two kinds.
  Sprite* bomb = nullptr;
  Sprite* lightsout = nullptr;

  // Onto a brick at `position`; `movingExisting` false takes it out of the pool.
  void move(Vec3 position, bool movingExisting);
  void xplode(Ball* ball);
  void dock();
  Vec3 getPosition() const;

  void onCreate() override;

 private:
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
};

}  // namespace bb
