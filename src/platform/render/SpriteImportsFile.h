#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace bb {

// One entry of art/sprites.json; settings left out keep the sprite's own.
struct SpriteImportEntry {
  std::string name;
  std::optional<float> pixelsPerUnit;
  std::optional<Vec2> pivot;
  std::optional<SpriteBorder> border;

  SpriteImport appliedTo(SpriteImport base) const;
};

// Reads sprites.json text: { "<sprite>": { "pixelsPerUnit": N, "pivot": [x, y],
// "border": [l, b, r, t] }, ... }. The file is small and fixed in shape, so
// the render layer reads it itself instead of pulling in the content
// layer's JSON library. Every problem is logged as "<origin>: <json path>:
// <what>"; false, with `out` left empty, when the text is not valid JSON
// or not of this shape: a half-read file applies nothing.
bool readSpriteImports(std::string_view json, const std::string& origin, std::vector<SpriteImportEntry>& out);

}  // namespace bb
