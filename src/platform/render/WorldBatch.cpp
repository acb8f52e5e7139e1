/*
 * Turns world-space quads into screen-space triangles, gathering them in shared vertex and index
 * arrays until a change of texture page or blend mode forces them out. Each shape resolves its
 * texture to a region of a page, selects that page, then appends four vertices and six indices. A
 * frame has to start with begin, which sets the view used to convert positions, and end with a
 * flush, or the last run is never drawn.
 */
#include "platform/render/WorldBatch.h"

#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"

namespace bb {
namespace {
Vertex vertexAt(Vec2 p, uint8_t r, uint8_t g, uint8_t b, uint8_t a, float u, float v) {
  return Vertex{p.x, p.y, r, g, b, a, u, v};
}
}  // namespace

void WorldBatch::begin(const CameraView& view) {
  _view = view;
  _vertices.clear();
  _indices.clear();
  _texture = 0;
  _drawCalls = 0;
  _lastAsked = 0;  // textures may have been released since the last frame
}

void WorldBatch::flush() {
  // An empty run makes no backend call and is not counted, so the first texture chosen in a frame
  // costs nothing.
  if (_indices.empty()) return;
  _backend->drawGeometry(_texture, _vertices, _indices, _blend);
  ++_drawCalls;
  _vertices.clear();
  _indices.clear();
}

TextureId WorldBatch::textureOr(const Sprite* sprite, BuiltinTexture fallback) {
  return sprite ? _backend->texture(*sprite) : _backend->builtinTexture(fallback);
}

TextureRegion WorldBatch::region(TextureId texture) {
  // Particles ask for the same texture thousands of times a frame.
  if (texture != _lastAsked) {
    _lastAsked = texture;
    _lastRegion = _backend->region(texture);
  }
  return _lastRegion;
}

void WorldBatch::use(TextureId texture, BlendMode blend) {
  if (texture != _texture || blend != _blend) {
    // Pending triangles belong to the old page and blend, so they go out before either field
    // changes.
    flush();
    _texture = texture;
    _blend = blend;
  }
}

void WorldBatch::quad(TextureId texture, BlendMode blend, const Vec2 (&corners)[4], float u0, float v0, float u1,
                      float v1, Color color) {
  // Images packed into one page join one batch.
  const TextureRegion where = region(texture);
  // Blending is dropped only when nothing can show through; a tint alpha of 0.5 keeps Alpha. Solid
  // and see-through quads of one page therefore land in separate runs.
  const bool solid = where.opaque && blend == BlendMode::Alpha && color.a >= 1;
  use(where.texture, solid ? BlendMode::None : blend);
  u0 = where.u(u0);
  u1 = where.u(u1);
  v0 = where.v(v0);
  v1 = where.v(v1);
  // Read after use, whose flush may empty the array. With 8 vertices pending, the new triangles
  // are 8, 9, 10 and 8, 10, 11.
  const int base = static_cast<int>(_vertices.size());
  const uint8_t r = colorByte(color.r), g = colorByte(color.g), b = colorByte(color.b), a = colorByte(color.a);
  // The corners start at the lower left while v runs downwards, so the lower two take v1.
  _vertices.push_back(vertexAt(_view.worldToScreen(corners[0]), r, g, b, a, u0, v1));
  _vertices.push_back(vertexAt(_view.worldToScreen(corners[1]), r, g, b, a, u1, v1));
  _vertices.push_back(vertexAt(_view.worldToScreen(corners[2]), r, g, b, a, u1, v0));
  _vertices.push_back(vertexAt(_view.worldToScreen(corners[3]), r, g, b, a, u0, v0));
  for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
}

void WorldBatch::square(TextureId texture, BlendMode blend, Vec2 center, float size, Color color) {
  const TextureRegion where = region(texture);
  use(where.texture, blend);
  const Vec2 c = _view.worldToScreen(center);
  // Half the side in pixels: size 2 at 50 pixels per unit gives 50.
  const float h = size * 0.5f * _view.pixelsPerUnit();
  const int base = static_cast<int>(_vertices.size());
  const uint8_t r = colorByte(color.r), g = colorByte(color.g), b = colorByte(color.b), a = colorByte(color.a);
  _vertices.push_back(Vertex{c.x - h, c.y - h, r, g, b, a, where.u0, where.v0});
  _vertices.push_back(Vertex{c.x + h, c.y - h, r, g, b, a, where.u1, where.v0});
  _vertices.push_back(Vertex{c.x + h, c.y + h, r, g, b, a, where.u1, where.v1});
  _vertices.push_back(Vertex{c.x - h, c.y + h, r, g, b, a, where.u0, where.v1});
  for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
}

}  // namespace bb
