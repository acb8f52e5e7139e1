#pragma once
#include <optional>

#include "platform/core/Math.h"
#include "platform/imgui/ImguiStyle.h"
#include "platform/render/RenderTypes.h"

namespace bb {

class RenderBackend;

// Output pixels per screen pixel: above 1 on high-density displays.
struct ImguiScale {
  float x = 1, y = 1;
  Rect apply(Rect r) const { return {r.x * x, r.y * y, r.w * x, r.h * y}; }
};

// Where a widget's content goes, in output pixels.
struct ImguiContentLayout {
  Rect contentArea;           // the rectangle less the padding
  std::optional<Rect> image;  // absent: no image shown
  std::optional<Rect> text;   // absent: no text shown; exactly the measured size
  TextStyle textStyle;        // colour left white: the state decides it
};

// Lays out `content` in `rect` (output pixels) with the style's padding,
// font, alignment, image position and scaling, measuring text through the
// backend. The text and image are placed as one block by the alignment:
// side by side (image left) or stacked (image above); each part is then
// aligned on the other axis by itself.
ImguiContentLayout layoutContent(const ImguiStyle& style, Rect rect, const ImguiContent& content,
                                 RenderBackend& backend, ImguiScale scale = {});

// Draws `sprite` over `dest` as a nine-slice with `border` (texture pixels,
// drawn at `scale`): the corners keep their size, the edges stretch one
// way, the middle both. Borders wider than the rectangle shrink together.
void drawSliced(RenderBackend& backend, const Sprite& sprite, Rect dest, ImguiOffsets border, ImguiScale scale = {});

}  // namespace bb
