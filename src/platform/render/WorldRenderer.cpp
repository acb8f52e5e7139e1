/*
 * Draws a scene's world in one pass: the light map is prepared first, then the frame is begun,
 * visible renderers go through one shared batch, and the light map is laid over the result.
 * Culling and lighting work from the same camera view. The counters are reset at the start of each
 * draw and filled along the way.
 */
#include "platform/render/WorldRenderer.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Placement.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"

namespace bb {

void WorldRenderer::draw(Scene& scene) {
  _stats = {};
  Camera* camera = Camera::main(scene);
  // Without a main camera the frame is still begun, cleared to black, and the counters stay at
  // zero.
  if (!camera) {
    _backend->beginFrame({0, 0, 0, 1});
    return;
  }
  const CameraView view = camera->view(_backend->outputSize());
  RenderList& list = scene.system<RenderList>();
  // A light map that is white everywhere would change nothing.
  const bool lit = list.usesLightMap() && !fullyLit(list);
  if (lit) buildLightMap(list, view);
  _stats.lightMap = lit;

  _backend->beginFrame(camera->backgroundColor());
  const Rect visible = view.worldRect();
  _batch.begin(view);
  for (Renderer* renderer : list.renderers()) {
    if (!renderer->enabled()) continue;  // inactive objects have left the list
    const Rect box = renderer->bounds();
    // Both sides must be empty to skip here; a box of 3 by 0 still goes on to the view test.
    if (box.w <= 0 && box.h <= 0) continue;  // nothing to draw
    if (!overlaps(box, visible)) {
      ++_stats.culled;
      continue;
    }
    renderer->draw(_batch);
    ++_stats.drawn;
  }
  // The last run is still pending; it has to go out before the calls are counted and the light map
  // is applied.
  _batch.flush();
  _stats.drawCalls = _batch.drawCalls();
  if (lit) _backend->applyLightMap();
}

bool WorldRenderer::fullyLit(const RenderList& list) {
  Color sum = list.ambient();
  for (const PointLight* light : list.lights()) {
    if (!light->enabled() || !light->global()) continue;
    const Color c = light->contribution();
    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
  }
  return sum.r >= 1 && sum.g >= 1 && sum.b >= 1;
}

void WorldRenderer::buildLightMap(const RenderList& list, const CameraView& view) {
  const TextureId gradient =
      _lightSprite ? _backend->texture(*_lightSprite) : _backend->builtinTexture(BuiltinTexture::RadialGradient);
  const Rect visible = view.worldRect();
  const float ppu = view.pixelsPerUnit();

  _backend->beginLightMap(list.ambient());
  for (const PointLight* light : list.lights()) {
    if (!light->enabled()) continue;
    // A global light has no place, so it skips the range and view tests below.
    if (light->global()) {
      _backend->addGlobalLight(light->contribution());
      ++_stats.lights;
      continue;
    }
    const Rect reach = light->bounds();
    if (light->range() <= 0 || !gradient || !overlaps(reach, visible)) continue;
    // World y grows upwards, so the top edge is y plus height. A reach 4 units wide at 50 pixels
    // per unit becomes 200 pixels.
    const Vec2 topLeft = view.worldToScreen({reach.x, reach.y + reach.h});
    _backend->addLight(gradient, {topLeft.x, topLeft.y, reach.w * ppu, reach.h * ppu}, light->contribution());
    ++_stats.lights;
  }
  _backend->endLightMap();
}

}  // namespace bb
