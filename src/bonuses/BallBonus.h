#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace bb {

class Ball;
class Collider2D;
class GameHUD;
class ParticleSystem;
class Player;
class SpriteRenderer;

// A pooled falling pickup: extra ball ("BallBonus"), paddle-plus
// ("PaddlePlus") or paddle-minus ("PaddleMinus"); the object's tag decides
// what a catch does. Hidden while a brick carries it; falls once launched.
class BallBonus : public Behaviour {
 public:
  static void describe(ClassBuilder<BallBonus>& c);

  bool inUse = false;
  bool attachedToBrick = false;
  Vec3 translation;
  Vec3 dockPosition;
  bool isFrozen = false;
  GameHUD* HudSettingsEtcScript = nullptr;
  Vec3 rot;

  // Onto a brick at `position`.
  void move(Vec3 position);
  void launchBonus();
  void dockBonus();
  void rotate(Vec3 angles);

  void onCreate() override;

 protected:
  GameObject* player = nullptr;
  Player* playerScript = nullptr;

 private:
  Collider2D* _collider = nullptr;
  Transform* _transform = nullptr;
  SpriteRenderer* _renderer = nullptr;
  std::vector<ParticleSystem*> _particleEmitters;
  Ball* _ballz = nullptr;
};

}  // namespace bb
