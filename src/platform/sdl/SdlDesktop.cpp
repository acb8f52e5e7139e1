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

DecodedImage readWindowIcon(const std::string& pngPath) {
  DecodedImage icon;
#ifdef __EMSCRIPTEN__
  // A page's tab shows the page's own icon.
  static_cast<void>(pngPath);
#else
  if (pngPath.empty()) return icon;
  const LoadedSdlImage& library = sdlImage();
  icon.pixels.reset(library.functions ? library.functions->load(pngPath.c_str()) : nullptr);
  if (!icon.pixels) {
    const std::string why = library.functions ? IMG_GetError() : "no image library (" + library.error + ")";
    icon.error = "no window icon: cannot read " + pngPath + ": " + why;
  }
#endif
  return icon;
}

void setWindowIcon(SDL_Window* window, const DecodedImage& icon) {
  if (!icon.error.empty()) logProblem(icon.error);
  if (window && icon.pixels) SDL_SetWindowIcon(window, icon.pixels.get());
}

}  // namespace bb
