#pragma once
#include <filesystem>

#include "platform/content/Problems.h"

namespace bb {

class SpriteLibrary;

// Applies art/sprites.json, the import settings that differ from a sprite's
// defaults, to the sprites already in `library`:
//   { "panel": { "pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [l, b, r, t] } }
// A file that is not of this shape applies nothing: half-read settings
// would draw some sprites at the wrong size. A name the art folder does
// not have is reported, and the other entries still apply.
void applySpriteImports(const std::filesystem::path& contentRoot, SpriteLibrary& library, Problems& problems);

}  // namespace bb
