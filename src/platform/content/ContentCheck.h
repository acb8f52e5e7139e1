#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace bb {

// Checks every content file under `root` without a window or sound: art and
// build.json, every scene file fully built, in the build list or not
// (objects, level bricks, references, bindings; no creation hooks run),
// every other level file read, every template built on its own, every
// template a behaviour of those scenes copies by name present, every skin
// read, every image read to its end and every sound's headers. Returns the
// problems ("<file>: <json path>: <problem>"), none when all is well.
// The game's behaviours must be registered first.
std::vector<std::string> checkAllContent(const std::filesystem::path& root);

class ContentLibrary;
// The same for a library already loaded (its art and build list read; the
// problems of that load are not repeated).
std::vector<std::string> checkAllContent(ContentLibrary& content);

}  // namespace bb
