/*
 * Draws a rectangular outline as four filled bars, scaled to output pixels.
 */
#include "platform/render/FocusRing.h"

#include "platform/render/RenderBackend.h"

namespace bb {
namespace {
constexpr Color kRingColor{1.f, 0.84f, 0.25f, 0.95f};
constexpr float kRingWidth = 3;  // screen pixels
}  // namespace

void drawFocusRing(RenderBackend& backend, Rect around, Vec2 scale, float gap) {
  // With a gap of 2, the outer edge lies 5 pixels out, so a 100-wide rect gets a 110-wide ring.
  const float out = gap + kRingWidth;
  const Rect o{(around.x - out) * scale.x, (around.y - out) * scale.y, (around.w + 2 * out) * scale.x,
               (around.h + 2 * out) * scale.y};
  const float wx = kRingWidth * scale.x, wy = kRingWidth * scale.y;
  backend.fillRect({o.x, o.y, o.w, wy}, kRingColor);
  backend.fillRect({o.x, o.y + o.h - wy, o.w, wy}, kRingColor);
  // The side bars skip the corners, so the translucent colour is not laid there twice.
  backend.fillRect({o.x, o.y + wy, wx, o.h - 2 * wy}, kRingColor);
  backend.fillRect({o.x + o.w - wx, o.y + wy, wx, o.h - 2 * wy}, kRingColor);
}

}  // namespace bb
