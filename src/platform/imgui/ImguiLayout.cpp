/*
 * Turns a style, a rectangle and some content into image and text rectangles, all in output
 * pixels. layoutContent takes the padding off, scales the font, measures the text through the
 * backend, then sizes the image into the room left and aligns both. drawSliced separately hands a
 * bordered background to the backend.
 */
#include "platform/imgui/ImguiLayout.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"

namespace bb {
namespace {
// 0 left, 1 centre, 2 right; 0 upper, 1 middle, 2 lower.
int column(ImguiAlign a) { return static_cast<int>(a) % 3; }
// Both splits rely on ImguiAlign listing its values row by row: MiddleRight is 5, so column 2 and
// row 1.
int row(ImguiAlign a) { return static_cast<int>(a) / 3; }

// With start 10, space 100 and size 40 this gives 10, 40 or 70. A size above the space overhangs
// both ends when centred, the start when aligned to the far end.
float place(float start, float space, float size, int where) {
  if (where == 1) return start + (space - size) * 0.5f;
  if (where == 2) return start + space - size;
  return start;
}

Vec2 imageSize(const Sprite& sprite, ImguiImageScale mode, Vec2 room, ImguiScale scale) {
  const float w = static_cast<float>(sprite.pixelWidth()) * scale.x;
  const float h = static_cast<float>(sprite.pixelHeight()) * scale.y;
  if (w <= 0 || h <= 0) return {};
  // The smaller ratio keeps the aspect: a 200x100 image in a 100x100 room gets 0.5 and becomes
  // 100x50. Negative room counts as 0.
  float k = std::max(std::min(room.x / w, room.y / h), 0.f);
  if (mode == ImguiImageScale::Shrink) k = std::min(k, 1.f);
  return {w * k, h * k};
}
}  // namespace

ImguiContentLayout layoutContent(const ImguiStyle& style, Rect rect, const ImguiContent& content,
                                 RenderBackend& backend, ImguiScale scale) {
  ImguiContentLayout out;
  const ImguiOffsets& p = style.padding;
  const Rect area{rect.x + static_cast<float>(p.left) * scale.x, rect.y + static_cast<float>(p.top) * scale.y,
                  rect.w - static_cast<float>(p.left + p.right) * scale.x,
                  rect.h - static_cast<float>(p.top + p.bottom) * scale.y};
  out.contentArea = area;

  const int col = column(style.alignment), line = row(style.alignment);
  TextStyle& ts = out.textStyle;
  ts.face = style.font.value_or(FontFace::Sans);
  // The style's font size must be resolved before this call: a size of 0 stays 0 and hasText is
  // then false.
  ts.pixelSize = static_cast<int>(std::lround(static_cast<float>(style.fontSize) * scale.y));
  ts.align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
  ts.verticalAlign = TextVerticalAlign::Top;
  ts.shadowOffset = {style.textShadowOffset.x * scale.x, style.textShadowOffset.y * scale.y};
  ts.shadowColor = style.textShadowColor;

  const Sprite* image = style.imagePosition == ImguiImagePosition::TextOnly ? nullptr : content.image;
  const bool hasText =
      !content.text.empty() && style.imagePosition != ImguiImagePosition::ImageOnly && ts.pixelSize > 0;
  // Each call rewrites the wrap width in the returned text style, so the last measurement must be
  // the one the text is placed with. The minimum of 1 keeps a tiny room from becoming 0, the value
  // for no wrapping.
  auto measure = [&](float room) {
    ts.wrapWidth = style.wordWrap ? std::max(1, static_cast<int>(room)) : 0;
    return backend.measureText(content.text, ts);
  };

  if (image && hasText && style.imagePosition == ImguiImagePosition::ImageAbove) {
    const Vec2 t = measure(area.w);
    const Vec2 i = imageSize(*image, style.imageScale, {area.w, area.h - t.y}, scale);
    const float top = place(area.y, area.h, i.y + t.y, line);
    out.image = Rect{place(area.x, area.w, i.x, col), top, i.x, i.y};
    out.text = Rect{place(area.x, area.w, t.x, col), top + i.y, t.x, t.y};
  } else if (image && hasText) {
    // The image fits beside the room its text needs, not over it: a wide
    // picture in a narrow box shrinks rather than pushing the text out.
    const float textRoom = std::min(measure(area.w).x, style.wordWrap ? area.w / 2 : area.w);
    // In an area 200 wide, text measuring 180 leaves the image 20, or 100 when it wraps, since
    // wrapped text reserves at most half.
    const Vec2 i = imageSize(*image, style.imageScale, {std::max(area.w - textRoom, 0.f), area.h}, scale);
    const Vec2 t = measure(area.w - i.x);
    const float left = place(area.x, area.w, i.x + t.x, col);
    out.image = Rect{left, place(area.y, area.h, i.y, line), i.x, i.y};
    out.text = Rect{left + i.x, place(area.y, area.h, t.y, line), t.x, t.y};
  } else if (image) {
    const Vec2 i = imageSize(*image, style.imageScale, {area.w, area.h}, scale);
    out.image = Rect{place(area.x, area.w, i.x, col), place(area.y, area.h, i.y, line), i.x, i.y};
  } else if (hasText) {
    const Vec2 t = measure(area.w);
    out.text = Rect{place(area.x, area.w, t.x, col), place(area.y, area.h, t.y, line), t.x, t.y};
  }
  if (out.image && (out.image->w <= 0 || out.image->h <= 0)) out.image.reset();
  return out;
}

void drawSliced(RenderBackend& backend, const Sprite& sprite, Rect dest, ImguiOffsets border, ImguiScale scale) {
  // SpriteBorder takes left, bottom, right, top, unlike ImguiOffsets. The margins stay unscaled
  // because the scale is passed beside them.
  const SpriteBorder margins{static_cast<float>(border.left), static_cast<float>(border.bottom),
                             static_cast<float>(border.right), static_cast<float>(border.top)};
  backend.drawNineSlice(sprite, dest, margins, {scale.x, scale.y}, Color{1, 1, 1, 1});
}

}  // namespace bb
