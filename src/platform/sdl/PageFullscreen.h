#pragma once
#ifdef __EMSCRIPTEN__

namespace bb {

// A browser's full screen is the page's (web/page/fullscreen.js): the whole
// page goes full screen, by the page's first tap or by the browser's own
// keys, and SDL's window is not told. The window loop asks the page for it
// and shows what the page shows.

// At the start: the page's first tap asks for full screen when the player
// chose it, or chose nothing (then only a finger's tap: phones play full
// screen); never when the player chose a window.
void startPageFullscreen(bool wanted, bool chosen);
// The player turned it on or off in the game; the page asks the browser
// (in this frame, which follows the tap that asked, or at the next tap).
void askPageFullscreen(bool on);
// Whether the page is full screen, or a change asked for is on its way.
bool pageFullscreen();

}  // namespace bb

#endif
