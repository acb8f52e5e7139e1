#include "platform/sdl/SdlDesktop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/Log.h"

namespace bb {

bool onlyAnInvisibleDisplay() {
  if (SDL_getenv("SDL_VIDEODRIVER")) return false;  // whoever set it knows what they asked for
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void setWindowIcon(SDL_Window* window, const std::string& pngPath) {
#ifdef __EMSCRIPTEN__
  // A page's tab shows the page's own icon.
  static_cast<void>(window);
  static_cast<void>(pngPath);
#else
  if (!window || pngPath.empty()) return;
  SDL_Surface* icon = IMG_Load(pngPath.c_str());
  if (!icon) {
    logProblem("no window icon: cannot read " + pngPath + ": " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
#endif
}

}  // namespace bb
