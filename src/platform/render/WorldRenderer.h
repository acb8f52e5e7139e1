#pragma once
#include "platform/render/WorldBatch.h"

namespace bb {

class RenderBackend;
class RenderList;
class Scene;
class Sprite;

// Draws one frame of a scene's world: builds the light map when the scene
// uses one and it is not white everywhere, clears to the main camera's
// background, draws every enabled renderer of an active object that is in
// view, in sorting order, then multiplies the light map over it. The UI
// pass and present come after.
class WorldRenderer {
 public:
  struct Stats {
    int drawn = 0;   // renderers drawn
    int culled = 0;  // renderers skipped as out of view
    int lights = 0;  // lights added to the light map
    int drawCalls = 0;
    bool lightMap = false;  // drawn through the light map (not when fully lit)
  };

  explicit WorldRenderer(RenderBackend& backend) : _backend(&backend), _batch(backend) {}

  // The gradient point lights are drawn with (art fx/light); the backend's
  // built-in radial gradient when none is set.
  void setLightSprite(const Sprite* sprite) { _lightSprite = sprite; }

  void draw(Scene& scene);
  const Stats& lastStats() const { return _stats; }

 private:
  static bool fullyLit(const RenderList& list);
  void buildLightMap(const RenderList& list, const CameraView& view);

  RenderBackend* _backend;
  WorldBatch _batch;
  const Sprite* _lightSprite = nullptr;
  Stats _stats;
};

}  // namespace bb
