/*
 * Creates sprites from PNG files by reading their size alone, and converts that size to world
 * units.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Log.h"
#include "platform/render/PngHeader.h"

namespace bb {

Sprite::Sprite(std::string name, std::string path, int pixelWidth, int pixelHeight, SpriteImport import)
    : _name(std::move(name)),
      _path(std::move(path)),
      _pixelWidth(pixelWidth),
      _pixelHeight(pixelHeight),
      _import(import) {}

std::unique_ptr<Sprite> Sprite::fromPng(std::string name, std::string path, SpriteImport import) {
  const auto size = readPngSize(path);
  if (!size) {
    logProblem("sprite '" + name + "': " + path + " is missing or not a PNG");
    return nullptr;
  }
  return std::make_unique<Sprite>(std::move(name), std::move(path), size->width, size->height, import);
}

Vec2 Sprite::worldSize() const {
  // A setting of zero or less counts as 64, which avoids dividing by zero: 128 x 32 pixels then
  // measure 2 x 0.5 units.
  const float ppu = _import.pixelsPerUnit > 0 ? _import.pixelsPerUnit : 64.f;
  return {_pixelWidth / ppu, _pixelHeight / ppu};
}

}  // namespace bb
