/*
 * Finds the program's folder and the user data folder, and in the browser asks the page to persist
 * that data.
 */
#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <filesystem>
#endif

namespace bb {
namespace {
// Takes ownership of text, which must come from SDL's allocator; null becomes an empty string.
std::string takeSdlString(char* text) {
  if (!text) return {};
  std::string result(text);
  SDL_free(text);
  return result;
}

#ifdef __EMSCRIPTEN__
// Where the page mounts IndexedDB before the program starts (web/page/store.js).
constexpr const char* kPageDataFolder = "/userdata/";

bool pageDataMounted() {
  std::error_code error;
  // With the error argument a failed lookup returns false instead of throwing.
  return std::filesystem::is_directory(kPageDataFolder, error);
}
#endif
}  // namespace

std::string executableFolder() { return takeSdlString(SDL_GetBasePath()); }

std::string userDataFolder(const std::string& organisation, const std::string& app) {
#ifdef __EMSCRIPTEN__
  // Without the mount, the browser build falls through to SDL's own path.
  if (pageDataMounted()) return kPageDataFolder;
#endif
  return takeSdlString(SDL_GetPrefPath(organisation.c_str(), app.c_str()));
}

#ifdef __EMSCRIPTEN__
bool userDataCopiedOut() { return pageDataMounted(); }

void persistUserData() {
  if (pageDataMounted()) EM_ASM(Module.persistUserData(););
}
#else
bool userDataCopiedOut() { return false; }

void persistUserData() {}
#endif

}  // namespace bb
