/*
 * Computes the box of a sprite placed in the world and adds its quads to the batch, as one
 * stretched image, repeated tiles or nine slices. Both bounds() and draw() start from drawnSize(),
 * lay out a rectangle around the pivot in local units, flip it, and then apply the object's
 * placement. Local y runs upward while texture v runs downward, so the lower edge of a quad takes
 * the larger v.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Placement.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldBatch.h"

namespace bb {
namespace {
// More tiles than this means a mistaken size; draw no more than a screenful.
constexpr int kMaxTiles = 4096;

struct Area {
  float x0, y0, x1, y1;  // local, pivot at 0
};
}  // namespace

Vec2 SpriteRenderer::drawnSize() const {
  if (!_sprite) return {};
  // The sprite's own size is used when both components are unset. With just one at zero or below,
  // as in (2, 0), `_size` is returned and nothing is drawn.
  if (_drawMode == SpriteDrawMode::Simple || (_size.x <= 0 && _size.y <= 0)) return _sprite->worldSize();
  return _size;
}

Rect SpriteRenderer::bounds() const {
  const Vec2 size = drawnSize();
  // A missing sprite has size zero and leaves here, before `_sprite` is dereferenced.
  if (size.x <= 0 || size.y <= 0) return {};
  const Vec2 pivot = _sprite->pivot();
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  const Placement place = Placement::of(transform());
  Rect box{0, 0, -1, -1};
  // Flipping mirrors about the pivot, which mirrors the box the same way.
  const float fx = _flipX ? -1.f : 1.f, fy = _flipY ? -1.f : 1.f;
  for (Vec2 c : {Vec2{x0, y0}, Vec2{x0 + size.x, y0}, Vec2{x0 + size.x, y0 + size.y}, Vec2{x0, y0 + size.y}}) {
    extend(box, place.apply({c.x * fx, c.y * fy}));
  }
  return box;
}

void SpriteRenderer::draw(WorldBatch& batch) {
  const Vec2 size = drawnSize();
  if (size.x <= 0 || size.y <= 0) return;
  const TextureId texture = batch.backend().texture(*_sprite);
  if (!texture) return;

  const Placement place = Placement::of(transform());
  const float fx = _flipX ? -1.f : 1.f, fy = _flipY ? -1.f : 1.f;
  const Vec2 pivot = _sprite->pivot();
  const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
  // Corners go lower left, lower right, upper right, upper left. Flips negate positions while the
  // texture coordinates stay with their corners, which mirrors the image; v0 belongs to the upper
  // edge and v1 to the lower.
  auto emit = [&](Area a, float u0, float v0, float u1, float v1) {
    const Vec2 corners[4] = {place.apply({a.x0 * fx, a.y0 * fy}), place.apply({a.x1 * fx, a.y0 * fy}),
                             place.apply({a.x1 * fx, a.y1 * fy}), place.apply({a.x0 * fx, a.y1 * fy})};
    batch.quad(texture, BlendMode::Alpha, corners, u0, v0, u1, v1, _color);
  };

  switch (_drawMode) {
    case SpriteDrawMode::Simple:
      emit({left, bottom, left + size.x, bottom + size.y}, 0, 0, 1, 1);
      break;

    case SpriteDrawMode::Tiled: {
      // Whole tiles from the lower-left corner; the last row and column are
      // cut, showing the matching part of the texture.
      const Vec2 tile = _sprite->worldSize();
      // The small tolerance keeps rounding errors from adding a sliver of a tile: a ratio of
      // 3.00001 gives 3 tiles, while 2.5 also gives 3, the last one cut.
      const int nx = static_cast<int>(std::ceil(size.x / tile.x - 1e-4f));
      const int ny = static_cast<int>(std::ceil(size.y / tile.y - 1e-4f));
      // Above the limit nothing at all is drawn: 64 x 64 tiles pass, 65 x 64 do not.
      if (nx <= 0 || ny <= 0 || static_cast<long>(nx) * ny > kMaxTiles) return;
      for (int j = 0; j < ny; ++j) {
        const float y0 = bottom + j * tile.y;
        const float y1 = std::min(y0 + tile.y, bottom + size.y);
        // A top row half a tile high gives vTop = 0.5, so it shows the lower half of the image.
        const float vTop = 1 - (y1 - y0) / tile.y;  // cut from the top of the texture
        for (int i = 0; i < nx; ++i) {
          const float x0 = left + i * tile.x;
          const float x1 = std::min(x0 + tile.x, left + size.x);
          emit({x0, y0, x1, y1}, 0, vTop, (x1 - x0) / tile.x, 1);
        }
      }
      break;
    }

    case SpriteDrawMode::Sliced: {
      const SpriteBorder& b = _sprite->border();
      const float ppu = _sprite->pixelsPerUnit();
      // Margins are in texture pixels; dividing turns them into the local units of `size`.
      float bl = b.left / ppu, br = b.right / ppu, bb = b.bottom / ppu, bt = b.top / ppu;
      // Borders wider than the size shrink together, as the corners would overlap.
      if (bl + br > size.x && bl + br > 0) {
        // Borders of 1 + 1 in a width of 1 give k = 0.5, so each becomes 0.5 and the middle column
        // is skipped below.
        const float k = size.x / (bl + br);
        bl *= k;
        br *= k;
      }
      if (bb + bt > size.y && bb + bt > 0) {
        const float k = size.y / (bb + bt);
        bb *= k;
        bt *= k;
      }
      const float xs[4] = {left, left + bl, left + size.x - br, left + size.x};
      const float ys[4] = {bottom, bottom + bb, bottom + size.y - bt, bottom + size.y};
      const float pw = static_cast<float>(_sprite->pixelWidth()), ph = static_cast<float>(_sprite->pixelHeight());
      const float us[4] = {0, b.left / pw, 1 - b.right / pw, 1};
      const float vs[4] = {1, 1 - b.bottom / ph, b.top / ph, 0};  // v runs top-down
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
          // Row j lies between ys[j] and ys[j + 1], so its upper edge takes vs[j + 1], the smaller
          // v.
          emit({xs[i], ys[j], xs[i + 1], ys[j + 1]}, us[i], vs[j + 1], us[i + 1], vs[j]);
        }
      }
      break;
    }
  }
}

}  // namespace bb
