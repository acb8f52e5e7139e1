#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace bb {

// The pooled spinning badge shown on a brick that carries a falling pickup.
class Powerup : public Behaviour {
 public:
  static void describe(ClassBuilder<Powerup>& c);

  bool inUse = false;

  // Onto a brick at `position`.
  void move(Vec3 position);
  // Back to the parking position.
  void dock();

  void onCreate() override;

 private:
  float _scaleFactor = 0.8f;
  Vec3 _scale;
  Vec3 _dockPos{25, 25, 0};
  Transform* _transform = nullptr;
  float _rotSpeed = 0;
  bool _rotDir = false;
};

}  // namespace bb
