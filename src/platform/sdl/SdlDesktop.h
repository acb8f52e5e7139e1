#pragma once
#include <string>

struct SDL_Window;

namespace bb {

// The message of a window run that found no display to open a window on.
inline constexpr char kNoDisplayMessage[] =
    "no display found: use --headless, or set SDL_VIDEODRIVER=offscreen to run without one";

// True when SDL, with no video driver asked for, settled on one that shows
// nothing (offscreen or dummy): the game would run where nobody sees it.
// Call after the video system has started.
bool onlyAnInvisibleDisplay();

// Gives the window the game's icon (title bar, task switcher) from a PNG;
// a missing or broken file leaves the system's default and is reported.
void setWindowIcon(SDL_Window* window, const std::string& pngPath);

}  // namespace bb
