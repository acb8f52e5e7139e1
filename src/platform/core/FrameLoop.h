#pragma once

namespace bb {

class Scene;
struct Services;

// Runs one frame of game logic on `scene`, in this order (the input snapshot
// for the frame is taken before, drawing and audio come after):
//  1. objects created or activated since the last frame start;
//  2. fixed physics steps of 0.02 s while the accumulated scaled time allows:
//     each runs every physics-step hook, then the physics systems (the Box2D
//     step and the dispatch of the contacts that began in it);
//  3. objects created in contact handlers start;
//  4. per-frame hooks;
//  5. delayed calls that have come due, then routines waiting for a frame;
//  6. after-frame hooks; then systems' frame-end work (particles, tweens).
// `realDelta` is capped at Time::maximumDeltaTime and scaled by the time scale.
class FrameLoop {
 public:
  void advance(Scene& scene, Services& services, float realDelta);
  void reset() { _accumulator = 0; }

 private:
  float _accumulator = 0;
};

}  // namespace bb
