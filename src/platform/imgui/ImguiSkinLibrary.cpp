/*
 * Caches skins by name, calling the loader on the first request and remembering failures as null
 * entries.
 */
#include "platform/imgui/ImguiSkinLibrary.h"

#include "platform/core/Log.h"

namespace bb {

ImguiSkin* ImguiSkinLibrary::find(std::string_view name) {
  if (auto it = _skins.find(name); it != _skins.end()) return it->second.get();
  std::unique_ptr<ImguiSkin> skin;
  if (_loader)
    skin = _loader(name);
  else
    logProblem("no skin loader is installed; skin \"" + std::string(name) + "\" is unavailable");
  ImguiSkin* found = skin.get();
  _skins.emplace(std::string(name), std::move(skin));
  return found;
}

ImguiSkin& ImguiSkinLibrary::add(std::unique_ptr<ImguiSkin> skin) {
  ImguiSkin& ref = *skin;
  // Replacing a skin destroys the old one, so pointers find returned for that name must not be
  // used afterwards.
  _skins[ref.name()] = std::move(skin);
  return ref;
}

}  // namespace bb
