#pragma once
#include <string>

#include "platform/sdl/SdlImage.h"

struct SDL_Window;

namespace bb {

// The message of a window run that found no display to open a window on.
inline constexpr char kNoDisplayMessage[] =
    "no display found: use --headless, or set SDL_VIDEODRIVER=offscreen to run without one";

// True when SDL, with no video driver asked for, settled on one that shows
// nothing (offscreen or dummy): the game would run where nobody sees it.
// Call after the video system has started.
bool onlyAnInvisibleDisplay();

// The game's icon read from a PNG as it is (its pixels untouched), or why
// it could not be; none for an empty path or in the browser. Logs nothing,
// so a worker may read it while the window opens.
DecodedImage readWindowIcon(const std::string& pngPath);

// Gives the window the icon (title bar, task switcher); one that could not
// be read leaves the system's default and is reported.
void setWindowIcon(SDL_Window* window, const DecodedImage& icon);

}  // namespace bb
