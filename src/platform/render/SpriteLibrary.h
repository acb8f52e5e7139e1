#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace bb {

// The game's sprites, by name: every <art>/<name>.png under the art folder
// ("bricks/red" is art/bricks/red.png), with the default import settings
// (the content layer applies art/sprites.json over them). Only headers are
// read at load; pixels are a backend's business.
class SpriteLibrary {
 public:
  // Scans `artFolder`; returns false (problems logged) when the folder is
  // missing or a PNG cannot be read. Sprites found are kept either way.
  bool loadFolder(const std::string& artFolder);

  // Adds (or replaces) one sprite; used by tools and tests.
  Sprite& add(std::unique_ptr<Sprite> sprite);

  Sprite* find(std::string_view name) const;
  std::vector<Sprite*> all() const;
  size_t size() const { return _sprites.size(); }

 private:
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> _sprites;
};

}  // namespace bb
