/*
 * Draws a text label at a fractional screen position and keeps it registered with the scene's
 * ImguiSystem between onEnable and onDisable. The stored system pointer doubles as the
 * registration flag, so the destructor unregisters a label that was never disabled.
 */
#include "platform/imgui/ScreenText.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/imgui/ImguiSystem.h"
#include "platform/render/RenderBackend.h"

namespace bb {

ScreenText::~ScreenText() {
  if (_system) _system->removeScreenText(*this);
}

// The anchor's index splits into a column and a row of a 3x3 grid, each step shifting the text by
// half its size: index 5 is column 2, row 1, so it moves left by the full width and up by half the
// height.
Rect ScreenText::placement(Screen screen, Vec2 size) const {
  const float x = _viewportPosition.x * static_cast<float>(screen.width) + _pixelOffset.x;
  const float y = (1 - _viewportPosition.y) * static_cast<float>(screen.height) - _pixelOffset.y;
  const int column = static_cast<int>(_anchor) % 3, row = static_cast<int>(_anchor) / 3;
  return {x - size.x * 0.5f * static_cast<float>(column), y - size.y * 0.5f * static_cast<float>(row), size.x, size.y};
}

void ScreenText::draw(RenderBackend& backend, Screen screen, ImguiScale scale) const {
  if (!_enabled || _text.empty() || _fontSize <= 0) return;
  TextStyle style;
  style.face = _font;
  style.pixelSize = static_cast<int>(std::lround(static_cast<float>(_fontSize) * scale.y));
  style.color = _color;
  style.align = _alignment;
  const Vec2 size = backend.measureText(_text, style);
  // The text is measured at its scaled pixel size, so the size is divided by the scale before
  // placement and the rectangle scaled back for drawing.
  const Rect at = placement(screen, {size.x / scale.x, size.y / scale.y});
  backend.drawText(_text, style, scale.apply(at));
}

void ScreenText::onEnable() {
  if (_system) return;
  _system = &scene().system<ImguiSystem>();
  _system->addScreenText(*this);
}

void ScreenText::onDisable() {
  if (!_system) return;
  _system->removeScreenText(*this);
  _system = nullptr;
}

}  // namespace bb
