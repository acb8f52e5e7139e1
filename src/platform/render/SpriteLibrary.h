#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace bb {

// The game's sprites, by name: every <art>/<name>.png under the art folder
// ("bricks/red" is art/bricks/red.png), with the import settings of
// <art>/sprites.json applied:
//   { "bricks/red": { "pixelsPerUnit": 64, "pivot": [0.5, 0.5], "border": [l, b, r, t] } }
// Only headers are read at load; pixels are a backend's business.
class SpriteLibrary {
 public:
  // Scans `artFolder`; returns false (problems logged) when the folder is
  // missing or sprites.json is malformed. Sprites found are kept either way.
  bool loadFolder(const std::string& artFolder);

  // Adds (or replaces) one sprite; used by tools and tests.
  Sprite& add(std::unique_ptr<Sprite> sprite);

  Sprite* find(std::string_view name) const;
  std::vector<Sprite*> all() const;
  size_t size() const { return _sprites.size(); }

  // Applies import settings from sprites.json text to the sprites already
  // loaded; `origin` names the file in problems. False on any problem; a
  // malformed file applies nothing, an unknown sprite name skips that entry.
  bool applyImports(std::string_view json, const std::string& origin);

 private:
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> _sprites;
};

}  // namespace bb
