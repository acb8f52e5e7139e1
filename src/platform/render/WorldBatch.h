#pragma once
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/RenderTypes.h"

namespace bb {

class RenderBackend;
class Sprite;

// Collects world-space quads into screen-space triangles and hands runs
// that share a texture page and blend mode to the backend in one call. Buffers
// grow to the largest frame once and are reused after.
class WorldBatch {
 public:
  explicit WorldBatch(RenderBackend& backend) : _backend(&backend) {}

  void begin(const CameraView& view);
  // Sends what is pending; also done on every texture or blend change.
  void flush();

  RenderBackend& backend() const { return *_backend; }
  const CameraView& view() const { return _view; }
  // The sprite's texture, or the soft dot when there is no sprite.
  TextureId textureOr(const Sprite* sprite, BuiltinTexture fallback);

  // A quad given by its world corners in the order lower-left, lower-right,
  // upper-right, upper-left, with texture coordinates u0..u1 left to right
  // and v0..v1 top to bottom (0..1 of the texture).
  void quad(TextureId texture, BlendMode blend, const Vec2 (&corners)[4], float u0, float v0, float u1, float v1,
            Color color);
  // An unrotated square of side `size` centred on `center`, whole texture.
  void square(TextureId texture, BlendMode blend, Vec2 center, float size, Color color);

  int drawCalls() const { return _drawCalls; }

 private:
  void use(TextureId texture, BlendMode blend);
  TextureRegion region(TextureId texture);

  RenderBackend* _backend;
  CameraView _view;
  TextureId _texture = 0;
  BlendMode _blend = BlendMode::Alpha;
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
  int _drawCalls = 0;
  TextureId _lastAsked = 0;
  TextureRegion _lastRegion;
};

}  // namespace bb
