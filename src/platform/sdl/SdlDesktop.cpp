#include "platform/sdl/SdlDesktop.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/sdl/SdlImageLibrary.h"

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
  const LoadedSdlImage& library = sdlImage();
  SDL_Surface* icon = library.functions ? library.functions->load(pngPath.c_str()) : nullptr;
  if (!icon) {
    const std::string why = library.functions ? IMG_GetError() : "no image library (" + library.error + ")";
    logProblem("no window icon: cannot read " + pngPath + ": " + why);
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
#endif
}

}  // namespace bb
