#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/imgui/ImguiSkin.h"

namespace bb {

// The skins of the running game, by name, each loaded on first use through
// the loader the runtime installs (the content layer reads
// content/skins/<name>.json) and kept for the rest of the run, so changes
// screens make to a skin's styles carry over from scene to scene.
class ImguiSkinLibrary {
 public:
  // Null when there is no such skin; the loader reports why.
  using Loader = std::function<std::unique_ptr<ImguiSkin>(std::string_view name)>;

  explicit ImguiSkinLibrary(Loader loader = {}) : _loader(std::move(loader)) {}

  // The named skin; null when it cannot be loaded (tried, and reported,
  // once per name).
  ImguiSkin* find(std::string_view name);
  // Adds (or replaces) a skin under its name; tools and tests.
  ImguiSkin& add(std::unique_ptr<ImguiSkin> skin);

 private:
  Loader _loader;
  std::map<std::string, std::unique_ptr<ImguiSkin>, std::less<>> _skins;  // null: could not load
};

}  // namespace bb
