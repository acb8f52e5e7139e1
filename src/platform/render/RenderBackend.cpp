/*
 * Turns a bordered sprite into a 4 x 4 grid of vertices and draws the grid's cells in one
 * drawGeometry call. The shorter overload passes on the sprite's own border and the same scale for
 * both axes; the longer one does the work through the virtual texture() and drawGeometry().
 */
#include "platform/render/RenderBackend.h"

#include "platform/render/Sprite.h"

namespace bb {

void RenderBackend::drawNineSlice(const Sprite& sprite, Rect dest, Color color, float borderScale, BlendMode blend) {
  drawNineSlice(sprite, dest, sprite.border(), {borderScale, borderScale}, color, blend);
}

void RenderBackend::drawNineSlice(const Sprite& sprite, Rect dest, const SpriteBorder& b, Vec2 borderScale, Color color,
                                  BlendMode blend) {
  const TextureId tex = texture(sprite);
  const float pw = static_cast<float>(sprite.pixelWidth()), ph = static_cast<float>(sprite.pixelHeight());
  // Id 0 would draw as plain colour, and a zero pixel size would divide by zero in the texture
  // coordinates.
  if (!tex || dest.w <= 0 || dest.h <= 0 || pw <= 0 || ph <= 0) return;
  float l = b.left * borderScale.x, r = b.right * borderScale.x, t = b.top * borderScale.y,
        bo = b.bottom * borderScale.y;
  // Corners that would overlap shrink together.
  if (l + r > dest.w) {
    // Borders of 32 + 32 in a width of 32 give k = 0.5, so each side gets 16 and the middle column
    // has no width.
    const float k = dest.w / (l + r);
    l *= k;
    r *= k;
  }
  if (t + bo > dest.h) {
    const float k = dest.h / (t + bo);
    t *= k;
    bo *= k;
  }
  // Screen space runs top-down, as do texture coordinates.
  const float xs[4] = {dest.x, dest.x + l, dest.x + dest.w - r, dest.x + dest.w};
  const float ys[4] = {dest.y, dest.y + t, dest.y + dest.h - bo, dest.y + dest.h};
  // Taken from the unscaled, unshrunk margins, so a resized corner still shows its whole part of
  // the image.
  const float us[4] = {0, b.left / pw, 1 - b.right / pw, 1};
  const float vs[4] = {0, b.top / ph, 1 - b.bottom / ph, 1};
  const uint8_t cr = colorByte(color.r), cg = colorByte(color.g), cb = colorByte(color.b), ca = colorByte(color.a);

  Vertex vertices[16];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) vertices[j * 4 + i] = Vertex{xs[i], ys[j], cr, cg, cb, ca, us[i], vs[j]};
  }
  int indices[54];
  int n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const int a = j * 4 + i;
      // Two triangles sharing the diagonal a to a + 5; nine cells of six indices fill the 54.
      for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) indices[n++] = k;
    }
  }
  drawGeometry(tex, vertices, std::span<const int>(indices, n), blend);
}

}  // namespace bb
