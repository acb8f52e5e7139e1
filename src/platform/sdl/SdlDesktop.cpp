#include "platform/sdl/SdlDesktop.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/Log.h"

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
  // The desktop shows the icon as drawn, bleeding nothing into it.
  icon = decodePng(pngPath, TransparentColor::AsStored);
  if (!icon.pixels) icon.error = "no window icon: " + icon.error;
#endif
  return icon;
}

void setWindowIcon(SDL_Window* window, const DecodedImage& icon) {
  if (!icon.error.empty()) logProblem(icon.error);
  if (window && icon.pixels) SDL_SetWindowIcon(window, icon.pixels.get());
}

}  // namespace bb
