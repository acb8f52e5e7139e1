#include "platform/render/RenderList.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/PointLight.h"
#include "platform/render/Renderer.h"

namespace bb {

RenderList::RenderList(Scene&) {}

void RenderList::add(Renderer& renderer) {
  renderer.setRegistrationSerial(_nextSerial++);
  _renderers.push_back(&renderer);
  if (renderer.simulates()) _simulated.push_back(&renderer);
  _sorted = false;
}

void RenderList::remove(Renderer& renderer) {
  // Erasing keeps the others in order, so no re-sort is needed.
  std::erase(_renderers, &renderer);
  if (renderer.simulates()) std::erase(_simulated, &renderer);
}

void RenderList::add(Camera& camera) { _cameras.push_back(&camera); }
void RenderList::remove(Camera& camera) { std::erase(_cameras, &camera); }

void RenderList::add(PointLight& light) {
  _lights.push_back(&light);
  _usesLightMap = true;
}
void RenderList::remove(PointLight& light) { std::erase(_lights, &light); }

const std::vector<Renderer*>& RenderList::renderers() {
  if (!_sorted) {
    // Serials are unique, so the order is total and no stable sort (which
    // may allocate) is needed.
    std::sort(_renderers.begin(), _renderers.end(), [](const Renderer* a, const Renderer* b) {
      if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
      return a->registrationSerial() < b->registrationSerial();
    });
    _sorted = true;
  }
  return _renderers;
}

void RenderList::frameEnd(float dt, float) {
  // Particle systems never add or remove renderers while they simulate.
  for (Renderer* renderer : _simulated) renderer->simulate(dt);
}

}  // namespace bb
