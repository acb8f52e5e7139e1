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

std::string userDataFolder() { return takeSdlString(SDL_GetPrefPath("BrickBreaker", "brickbreaker")); }

}  // namespace bb
