#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/Problems.h"
#include "platform/content/Value.h"

namespace bb {

class Assets;
class ImguiSkin;

// Reads an immediate-mode skin (format in docs/imgui.md): the skin's font,
// the five built-in styles and the custom styles, background images found
// by sprite name through `assets`. Every mistake is reported and skipped,
// so the skin still comes back with what was valid.
std::unique_ptr<ImguiSkin> readSkin(const Value& root, std::string name, Assets& assets, Problems& problems);

// Reads content/skins/<name>.json under `contentRoot`; null when the file is
// missing or not JSON (reported).
std::unique_ptr<ImguiSkin> loadSkinFile(const std::filesystem::path& contentRoot, std::string_view name, Assets& assets,
                                        Problems& problems);

}  // namespace bb
