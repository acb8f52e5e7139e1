#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace bb {

// The pooled spinning badge shown on a brick that carries a falling pickup.
// Its spin is per frame, not per second, so it goes on while the game is
// paused. Speed and direction are drawn once, when the badge starts.
class Powerup : public Behaviour {
 public:
  static constexpr float kSlowestSpin = 0.5f;  // degrees per frame
  static constexpr float kFastestSpin = 2.5f;

  static void describe(ClassBuilder<Powerup>& c);

  bool inUse = false;

  // Onto a brick at `position`, or along with its moving brick.
  void move(Vec3 position);
  // Back to the parking position; the badge keeps its angle.
  void dock();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  float _scaleFactor = 0.8f;
  Vec3 _scale;
  Vec3 _dockPos{25, 25, 0};
  Transform* _transform = nullptr;
  float _rotSpeed = 0;
  bool _rotDir = false;
};

}  // namespace bb
