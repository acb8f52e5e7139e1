#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"

namespace bb {

// Nine-slice margins in texture pixels: left, bottom, right, top.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  friend bool operator==(SpriteBorder, SpriteBorder) = default;
};

// Import settings of one sprite (art/sprites.json may override each).
struct SpriteImport {
  float pixelsPerUnit = 64;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 of the size, from the lower-left corner
  SpriteBorder border;
};

// An image of the game's art: a PNG file whose pixel size is known without
// decoding it (game logic reads sprite bounds in headless runs); the pixels
// are loaded by a render backend the first time the sprite is drawn.
class Sprite {
 public:
  Sprite(std::string name, std::string path, int pixelWidth, int pixelHeight, SpriteImport import = {});
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Reads the size from the PNG header; null (with a logged problem) when
  // the file is missing or not a PNG.
  static std::unique_ptr<Sprite> fromPng(std::string name, std::string path, SpriteImport import = {});

  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }
  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  float pixelsPerUnit() const { return _import.pixelsPerUnit; }
  Vec2 pivot() const { return _import.pivot; }
  const SpriteBorder& border() const { return _import.border; }
  const SpriteImport& import() const { return _import; }
  void setImport(const SpriteImport& import) { _import = import; }

  // Size in world units at scale 1.
  Vec2 worldSize() const;

  // The backend's texture for this sprite, cached here so drawing does not
  // look it up by name. `backend` tells which backend made it (a new backend
  // reloads); id 0 with a matching backend means loading failed once.
  struct TextureSlot {
    uint32_t backend = 0;
    TextureId id = 0;
  };
  TextureSlot& textureSlot() const { return _texture; }

 private:
  std::string _name;
  std::string _path;
  int _pixelWidth;
  int _pixelHeight;
  SpriteImport _import;
  mutable TextureSlot _texture;
};

}  // namespace bb
