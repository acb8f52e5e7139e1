#pragma once
#include "platform/core/Random.h"

namespace bb {

class Engine;

// A simple player for headless runs: steers the paddle (the object tagged
// "Player") under the lowest falling ball by overriding the steering axis,
// aiming a little off-centre so the ball's path varies. It plays through
// the input system only, like a person would.
class Autoplayer {
 public:
  explicit Autoplayer(uint64_t seed) : _random(seed ^ 0xa5a5a5a5ULL) {}
  void steer(Engine& engine, float dt);

 private:
  Random _random;
  float _aim = 0;
  int _framesToNewAim = 0;
};

}  // namespace bb
