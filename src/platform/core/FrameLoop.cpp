/*
 * Advances game time and runs one frame's phases in order, carrying unused scaled time over to the
 * next frame.
 */
#include "platform/core/FrameLoop.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Services.h"

namespace bb {

void FrameLoop::advance(Scene& scene, Services& services, float realDelta) {
  Time& time = services.time;
  time.unscaledDeltaTime = std::clamp(realDelta, 0.f, time.maximumDeltaTime);
  time.deltaTime = time.unscaledDeltaTime * time.timeScale;
  time.unscaledTime += time.unscaledDeltaTime;
  ++time.frameCount;

  scene.runStarts();
  _accumulator += time.deltaTime;
  // With 0.05 accumulated, two 0.02 steps run and about 0.01 stays.
  while (_accumulator >= Time::kFixedStep) {
    _accumulator -= Time::kFixedStep;
    scene.runPhysicsHooks();
    scene.runSystemsFixedStep(Time::kFixedStep);
  }
  // Physics hooks above still see the previous frame's time; delayed calls below need the new one.
  time.time += time.deltaTime;

  scene.runStarts();
  scene.runFrameHooks();
  scene.scheduler().runDue(time.time);
  scene.routines().resumeAll();
  scene.runAfterFrameHooks();
  scene.runSystemsFrameEnd(time.deltaTime, time.unscaledDeltaTime);
}

}  // namespace bb
