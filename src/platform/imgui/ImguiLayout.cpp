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
int row(ImguiAlign a) { return static_cast<int>(a) / 3; }

float place(float start, float space, float size, int where) {
  if (where == 1) return start + (space - size) * 0.5f;
  if (where == 2) return start + space - size;
  return start;
}

Vec2 imageSize(const Sprite& sprite, ImguiImageScale mode, Vec2 room, ImguiScale scale) {
  const float w = static_cast<float>(sprite.pixelWidth()) * scale.x;
  const float h = static_cast<float>(sprite.pixelHeight()) * scale.y;
  if (w <= 0 || h <= 0) return {};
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
  ts.pixelSize = static_cast<int>(std::lround(static_cast<float>(style.fontSize) * scale.y));
  ts.align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
  ts.verticalAlign = TextVerticalAlign::Top;
  ts.shadowOffset = {style.textShadowOffset.x * scale.x, style.textShadowOffset.y * scale.y};
  ts.shadowColor = style.textShadowColor;

  const Sprite* image = style.imagePosition == ImguiImagePosition::TextOnly ? nullptr : content.image;
  const bool hasText =
      !content.text.empty() && style.imagePosition != ImguiImagePosition::ImageOnly && ts.pixelSize > 0;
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
    const Vec2 i = imageSize(*image, style.imageScale, {area.w, area.h}, scale);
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
  const TextureId texture = backend.texture(sprite);
  const float pw = static_cast<float>(sprite.pixelWidth()), ph = static_cast<float>(sprite.pixelHeight());
  if (!texture || dest.w <= 0 || dest.h <= 0 || pw <= 0 || ph <= 0) return;
  float l = static_cast<float>(border.left) * scale.x, r = static_cast<float>(border.right) * scale.x;
  float t = static_cast<float>(border.top) * scale.y, b = static_cast<float>(border.bottom) * scale.y;
  if (l + r > dest.w) {
    const float k = dest.w / (l + r);
    l *= k;
    r *= k;
  }
  if (t + b > dest.h) {
    const float k = dest.h / (t + b);
    t *= k;
    b *= k;
  }
  const float xs[4] = {dest.x, dest.x + l, dest.x + dest.w - r, dest.x + dest.w};
  const float ys[4] = {dest.y, dest.y + t, dest.y + dest.h - b, dest.y + dest.h};
  const float us[4] = {0, static_cast<float>(border.left) / pw, 1 - static_cast<float>(border.right) / pw, 1};
  const float vs[4] = {0, static_cast<float>(border.top) / ph, 1 - static_cast<float>(border.bottom) / ph, 1};

  Vertex vertices[16];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) vertices[j * 4 + i] = Vertex{xs[i], ys[j], 255, 255, 255, 255, us[i], vs[j]};
  }
  int indices[54];
  int n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const int a = j * 4 + i;
      for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) indices[n++] = k;
    }
  }
  backend.drawGeometry(texture, vertices, std::span<const int>(indices, static_cast<size_t>(n)), BlendMode::Alpha);
}

}  // namespace bb
