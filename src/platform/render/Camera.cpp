/*
 * Lists the camera in the scene's RenderList while it is enabled, and maps between world and
 * screen through a CameraView built afresh on each call. A non-null _list means the camera is
 * listed, which guards against adding or removing it twice.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/render/RenderList.h"

namespace bb {

Camera::~Camera() {
  if (_list) _list->remove(*this);
}

Camera* Camera::main(Scene& scene) {
  const RenderList* list = scene.findSystem<RenderList>();
  if (!list) return nullptr;
  // Cameras leave the list when their object goes inactive.
  for (Camera* camera : list->cameras()) {
    if (camera->isMain()) return camera;
  }
  return list->cameras().empty() ? nullptr : list->cameras().front();
}

CameraView Camera::view() const { return view(services().screen); }

CameraView Camera::view(Screen screen) const {
  CameraView v;
  v.center = transform().position().xy();
  // Zero or negative sizes become 0.001, as pixelsPerUnit divides by this.
  v.halfHeight = _orthographicSize > 0 ? _orthographicSize : 1e-3f;
  // At least one pixel each way, since halfWidth divides by the height.
  v.screen = {std::max(screen.width, 1), std::max(screen.height, 1)};
  return v;
}

Vec3 Camera::worldToScreen(Vec3 world) const {
  const Vec2 p = worldToScreen(world.xy());
  return {p.x, p.y, world.z};
}

Vec3 Camera::screenToWorld(Vec3 pixel) const {
  const Vec2 p = screenToWorld(pixel.xy());
  return {p.x, p.y, pixel.z};
}

void Camera::onEnable() {
  if (_list) return;
  _list = &scene().system<RenderList>();
  _list->add(*this);
}

void Camera::onDisable() {
  if (!_list) return;
  _list->remove(*this);
  _list = nullptr;
}

}  // namespace bb
