#pragma once

namespace bb {

// A per-scene service that the frame loop drives (the physics world, the
// list of things to draw). Created on first use through Scene::system<T>()
// and destroyed with the scene.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Once per fixed step, after the behaviours' physics-step hooks.
  virtual void fixedStep(float /*dt*/) {}
  // Once per frame, after the after-frame hooks (particles age, tweens run).
  virtual void frameEnd(float /*dt*/, float /*unscaledDt*/) {}
};

}  // namespace bb
