/*
 * Applies the import settings in the art folder's JSON file to sprites already in the library. It
 * works in two passes: the first checks every entry and collects the changes, the second sets
 * them, and only if each entry's settings were well formed. A single bad setting thus leaves all
 * sprites as they were, with the problems reported.
 */
#include "platform/content/SpriteImports.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/JsonReader.h"
#include "platform/content/ValueDecode.h"
#include "platform/render/SpriteLibrary.h"

namespace bb {
namespace {

const char* const kImportsFile = "art/sprites.json";
const std::vector<std::string> kSettings = {"pixelsPerUnit", "pivot", "border"};

// One sprite's settings over its current ones; null when any is wrong.
std::optional<SpriteImport> readSettings(const Value& v, SpriteImport import, Problems& problems) {
  // Takes import by value, so the settings found in v are laid over a copy and a key left out
  // keeps the sprite's current value.
  if (!v.isObject()) {
    problems.add(v, expected("an object of import settings", v));
    return std::nullopt;
  }
  const size_t before = problems.count();
  checkKeys(v, kSettings, problems);
  if (const Value* ppu = v.find("pixelsPerUnit"); ppu && decode(*ppu, import.pixelsPerUnit, problems)) {
    if (import.pixelsPerUnit <= 0) problems.add(*ppu, "pixelsPerUnit must be positive, got " + ppu->describe());
  }
  if (const Value* pivot = v.find("pivot")) decode(*pivot, import.pivot, problems);
  if (const Value* border = v.find("border")) {
    std::vector<float> margins;
    if (decode(*border, margins, problems)) {
      // Decoded as a plain list first, because the four margins are told apart only by position:
      // left, bottom, right, top.
      if (margins.size() == 4)
        import.border = {margins[0], margins[1], margins[2], margins[3]};
      else
        problems.add(*border, expected("[left, bottom, right, top]", *border));
    }
  }
  // The steps above don't stop at a mistake, so several can be reported for one sprite. A count
  // that has grown means these settings are unusable.
  if (problems.count() != before) return std::nullopt;
  return import;
}

}  // namespace

void applySpriteImports(const std::filesystem::path& contentRoot, SpriteLibrary& library, Problems& problems) {
  // No file, or an empty one, changes nothing.
  std::error_code ec;
  // The error_code forms don't throw. If the size can't be read, file_size returns the largest
  // value rather than 0, so the file still goes on to the reader.
  if (!std::filesystem::exists(contentRoot / kImportsFile, ec) ||
      std::filesystem::file_size(contentRoot / kImportsFile, ec) == 0) {
    return;
  }
  const std::optional<Value> file = readJsonFile(contentRoot, kImportsFile, problems);
  if (!file) return;
  if (!file->isObject()) {
    problems.add(*file, expected("an object of sprite names", *file));
    return;
  }
  std::vector<std::pair<Sprite*, SpriteImport>> changes;
  bool wellFormed = true;
  for (const auto& [name, settings] : file->members()) {
    Sprite* sprite = library.find(name);
    // Settings for an unknown sprite are read over defaults, just to report mistakes in them;
    // those mistakes also hold back the whole file.
    std::optional<SpriteImport> import = readSettings(settings, sprite ? sprite->import() : SpriteImport{}, problems);
    wellFormed = wellFormed && import.has_value();
    // An unknown name alone doesn't clear wellFormed, so the other sprites still get their
    // settings.
    if (!sprite) {
      problems.add(settings, "no such sprite in the art folder");
    } else if (import) {
      changes.emplace_back(sprite, *import);
    }
  }
  if (!wellFormed) return;
  for (const auto& [sprite, import] : changes) sprite->setImport(import);
}

}  // namespace bb
