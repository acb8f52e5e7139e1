/*
 * Turns the screen size and the canvas settings into a scale, a size in canvas units and a layout
 * stamp, cached together. The getters of these values call refresh() first, which recomputes them
 * only when a setting or the screen size has changed, so nobody has to announce a resize. Enabling
 * and disabling add the canvas to the UI system and take it out again.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bb {

float canvasScaleFactor(Screen screen, Vec2 reference, float match) {
  if (screen.width <= 0 || screen.height <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float byWidth = std::log(static_cast<float>(screen.width) / reference.x);
  const float byHeight = std::log(static_cast<float>(screen.height) / reference.y);
  // With a 1280x720 reference, a 2560x720 screen and match 0.5, log 2 and log 1 blend to half of
  // log 2, a scale of about 1.41.
  return std::exp(lerp(byWidth, byHeight, std::clamp(match, 0.f, 1.f)));
}

Canvas::~Canvas() {
  if (_registered) {
    if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->removeCanvas(*this);
  }
}

void Canvas::setReferenceResolution(Vec2 resolution) {
  _reference = resolution;
  _settingsChanged = true;
}

void Canvas::setMatchWidthOrHeight(float match) {
  _match = match;
  _settingsChanged = true;
}

void Canvas::refresh() const {
  const Screen screen = services().screen;
  if (!_settingsChanged && screen.width == _screen.width && screen.height == _screen.height) return;
  _settingsChanged = false;
  _screen = screen;
  _scale = canvasScaleFactor(screen, _reference, _match);
  _size = {static_cast<float>(screen.width) / _scale, static_cast<float>(screen.height) / _scale};
  // The root RectTransform compares this stamp, so a new one makes the tree's cached layouts
  // recompute.
  _stamp = nextUiLayoutStamp();
}

float Canvas::scaleFactor() const {
  refresh();
  return _scale;
}

Vec2 Canvas::size() const {
  refresh();
  return _size;
}

float Canvas::screenHeight() const {
  refresh();
  return static_cast<float>(_screen.height);
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
  refresh();
  return {p.x / _scale, (static_cast<float>(_screen.height) - p.y) / _scale};
}

uint64_t Canvas::layoutStamp() const {
  refresh();
  return _stamp;
}

bool Canvas::isRoot() const {
  const RectTransform* rect = rectTransform();
  return !rect || !rect->parentRect();
}

void Canvas::onEnable() {
  ui().addCanvas(*this);
  _registered = true;
}

void Canvas::onDisable() {
  ui().removeCanvas(*this);
  _registered = false;
}

}  // namespace bb
