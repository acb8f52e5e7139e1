#pragma once

namespace bb {

// Game time. `timeScale` 0 stops game time, frame steps and physics; the
// per-frame hooks still run (with deltaTime 0).
struct Time {
  static constexpr float kFixedStep = 0.02f;  // one physics step

  double time = 0;              // game seconds since the scene opened (scaled)
  float deltaTime = 0;          // this frame's game-time step (scaled, capped)
  float unscaledDeltaTime = 0;  // this frame's real step (capped)
  double unscaledTime = 0;
  float timeScale = 1;
  int frameCount = 0;                  // frames since the application started
  float maximumDeltaTime = 1.f / 3.f;  // a longer hitch counts as this much
};

}  // namespace bb
