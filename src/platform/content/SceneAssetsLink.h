#pragma once
#include "platform/core/SceneSystem.h"

namespace bb {

class ContentAssets;
class Scene;

// Lives and dies with a scene, so that ContentAssets never keeps a pointer
// to a scene that was unloaded.
class SceneAssetsLink : public SceneSystem {
 public:
  explicit SceneAssetsLink(Scene& scene) : _scene(scene) {}
  ~SceneAssetsLink() override;

  void link(ContentAssets& assets) { _assets = &assets; }

 private:
  Scene& _scene;
  ContentAssets* _assets = nullptr;
};

}  // namespace bb
