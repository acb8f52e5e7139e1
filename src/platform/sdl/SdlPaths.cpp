#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

namespace bb {
namespace {
std::string takeSdlString(char* text) {
  if (!text) return {};
  std::string result(text);
  SDL_free(text);
  return result;
}
}  // namespace

std::string executableFolder() { return takeSdlString(SDL_GetBasePath()); }

std::string userDataFolder(const std::string& organisation, const std::string& app) {
  return takeSdlString(SDL_GetPrefPath(organisation.c_str(), app.c_str()));
}

}  // namespace bb
