/*
 * Keeps a light listed in its scene's RenderList between onEnable() and onDisable(), and works out
 * its clamped colour and its reach.
 */
#include "platform/render/PointLight.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderList.h"

namespace bb {

PointLight::~PointLight() {
  if (_list) _list->remove(*this);
}

Color PointLight::contribution() const {
  const float k = std::max(_intensity, 0.f);
  return {std::min(_color.r * k, 1.f), std::min(_color.g * k, 1.f), std::min(_color.b * k, 1.f), 1};
}

Rect PointLight::bounds() const {
  const Vec2 p = transform().position().xy();
  return {p.x - _range, p.y - _range, 2 * _range, 2 * _range};
}

void PointLight::onEnable() {
  // A set _list means the light is registered, so repeated enables add it once and the destructor
  // knows whether to remove it.
  if (_list) return;
  _list = &scene().system<RenderList>();
  _list->add(*this);
}

void PointLight::onDisable() {
  if (!_list) return;
  _list->remove(*this);
  _list = nullptr;
}

}  // namespace bb
