#pragma once
#include "platform/core/Math.h"
#include "platform/core/Services.h"

namespace bb {

// The mapping between world units (y up) and screen pixels (origin top-left,
// y down) of an orthographic camera for one screen size: the camera shows
// `halfHeight` units above and below its centre, and as much sideways as the
// screen's shape gives.
struct CameraView {
  Vec2 center{};
  float halfHeight = 10;
  Screen screen{};

  float pixelsPerUnit() const { return screen.height / (2 * halfHeight); }
  float halfWidth() const { return halfHeight * screen.width / static_cast<float>(screen.height); }
  Vec2 worldToScreen(Vec2 world) const {
    const float s = pixelsPerUnit();
    return {(world.x - center.x) * s + screen.width * 0.5f, (center.y - world.y) * s + screen.height * 0.5f};
  }
  Vec2 screenToWorld(Vec2 pixel) const {
    const float s = pixelsPerUnit();
    return {(pixel.x - screen.width * 0.5f) / s + center.x, center.y - (pixel.y - screen.height * 0.5f) / s};
  }
  // The visible world area (lower-left corner, size).
  Rect worldRect() const {
    const float hw = halfWidth();
    return {center.x - hw, center.y - halfHeight, 2 * hw, 2 * halfHeight};
  }
};

}  // namespace bb
