#pragma once
#include "platform/core/Math.h"

namespace bb {

class RenderBackend;

// The keyboard and gamepad focus ring of both interfaces: a warm outline
// `gap` screen pixels outside `around` (screen pixels), drawn at the
// backend's scale of screen pixels to output pixels.
void drawFocusRing(RenderBackend& backend, Rect around, Vec2 scale, float gap);

}  // namespace bb
