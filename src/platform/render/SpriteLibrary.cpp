/*
 * Fills a name-to-sprite map from the PNG files of a folder tree and answers lookups from it. The
 * map owns the sprites, so the pointers and references handed out last until that sprite is
 * replaced or the library is destroyed.
 */
#include "platform/render/SpriteLibrary.h"

#include <filesystem>

#include "platform/core/Log.h"

namespace bb {

namespace fs = std::filesystem;

bool SpriteLibrary::loadFolder(const std::string& artFolder) {
  std::error_code ec;
  if (!fs::is_directory(artFolder, ec)) {
    logProblem("art folder " + artFolder + " does not exist");
    return false;
  }
  bool ok = true;
  // A directory error sets `ec`, which ends the scan and is reported after the loop.
  for (fs::recursive_directory_iterator it(artFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".png") continue;
    // Names use '/' whatever the platform: "bricks/red". Worked out from the
    // path as listed: resolving links for every file costs milliseconds.
    std::string name = it->path().lexically_relative(artFolder).replace_extension().generic_string();
    auto sprite = Sprite::fromPng(name, it->path().string());
    if (sprite) {
      add(std::move(sprite));
    } else {
      // One unreadable PNG makes the result false, but the scan goes on.
      ok = false;
    }
  }
  if (ec) {
    logProblem("art folder " + artFolder + ": " + ec.message());
    ok = false;
  }

  return ok;
}

// `sprite` must not be null, as its name is the key. Replacing a sprite destroys the old one.
Sprite& SpriteLibrary::add(std::unique_ptr<Sprite> sprite) {
  auto& slot = _sprites[sprite->name()];
  slot = std::move(sprite);
  return *slot;
}

Sprite* SpriteLibrary::find(std::string_view name) const {
  auto it = _sprites.find(name);
  return it == _sprites.end() ? nullptr : it->second.get();
}

std::vector<Sprite*> SpriteLibrary::all() const {
  std::vector<Sprite*> sprites;
  sprites.reserve(_sprites.size());
  // The map is ordered, so the sprites come out sorted by name.
  for (const auto& [name, sprite] : _sprites) sprites.push_back(sprite.get());
  return sprites;
}

}  // namespace bb
