#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace bb {

// Checks every content file under `root` without a window or sound: art and
// build.json, every scene of the build list fully built (objects, level
// bricks, references, bindings; no creation hooks run), every other scene
// and level file read, every template built on its own. Returns the
// problems ("<file>: <json path>: <problem>"), none when all is well.
// The game's behaviours must be registered first.
std::vector<std::string> checkAllContent(const std::filesystem::path& root);

class ContentLibrary;
// The same for a library already loaded (its art and build list read; the
// problems of that load are not repeated).
std::vector<std::string> checkAllContent(ContentLibrary& content);

}  // namespace bb
