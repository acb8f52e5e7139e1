#include "platform/sdl/PageFullscreen.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace bb {
namespace {

// A page without the script (a bare test page) has a window only.
EM_JS(void, bb_page_fullscreen_start, (int firstTap), {
  if (Module.pageScreen) Module.pageScreen.start([ 'none', 'finger', 'any' ][firstTap]);
});
EM_JS(void, bb_page_fullscreen_ask, (int on), {
  if (Module.pageScreen) Module.pageScreen.ask(!!on);
});
EM_JS(int, bb_page_fullscreen_shown, (), { return Module.pageScreen && Module.pageScreen.shown() ? 1 : 0; });

}  // namespace

void startPageFullscreen(bool wanted, bool chosen) { bb_page_fullscreen_start(!chosen ? 1 : wanted ? 2 : 0); }
void askPageFullscreen(bool on) { bb_page_fullscreen_ask(on ? 1 : 0); }
bool pageFullscreen() { return bb_page_fullscreen_shown() != 0; }

}  // namespace bb

#endif
