#pragma once
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace bb {

class Sprite;

enum class SpriteDrawMode {
  Simple,  // the sprite at its own size
  Tiled,   // repeated at its own size over `size` (walls tile their rail)
  Sliced,  // nine-slice over `size`: corners keep their size
};

// Draws a sprite at its object's placement (position, rotation about z,
// scale), about the sprite's pivot.
//
// Properties (plus enabled, sortingOrder of Renderer):
//   sprite    Sprite         none        nothing is drawn without one
//   color     Color          1,1,1,1     tint, alpha included
//   drawMode  SpriteDrawMode Simple      "simple" | "tiled" | "sliced"
//   size      Vec2           0,0         world units, for tiled and sliced
//   flipX     bool           false       mirrored left to right
//   flipY     bool           false       mirrored top to bottom
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;

  Sprite* sprite() const { return _sprite; }
  void setSprite(Sprite* sprite) { _sprite = sprite; }
  Color color() const { return _color; }
  void setColor(Color color) { _color = color; }
  SpriteDrawMode drawMode() const { return _drawMode; }
  void setDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
  Vec2 size() const { return _size; }
  void setSize(Vec2 size) { _size = size; }
  bool flipX() const { return _flipX; }
  void setFlipX(bool flip) { _flipX = flip; }
  bool flipY() const { return _flipY; }
  void setFlipY(bool flip) { _flipY = flip; }

  // The drawn size in world units before the object's scale.
  Vec2 drawnSize() const;

  Rect bounds() const override;
  void draw(WorldBatch& batch) override;

 private:
  Sprite* _sprite = nullptr;
  Color _color{1, 1, 1, 1};
  SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
  Vec2 _size{};
  bool _flipX = false;
  bool _flipY = false;
};

}  // namespace bb
