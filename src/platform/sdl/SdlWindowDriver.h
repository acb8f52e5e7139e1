#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace bb {

class DrivenApp;

struct WindowDriverOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // False when neither the player nor the command line chose between full
  // screen and a window: the platform's own default holds (on the desktop
  // a window; in a browser, full screen at the first tap of a finger).
  bool fullscreenChosen = true;
  int fps = 60;          // frame cap when vsync is missing or the display is faster
  int64_t frames = -1;   // stop after this many frames (-1: run until the game quits)
  std::string title;     // the window's title
  std::string iconPath;  // PNG of the window's icon ("" for the system's default)
  // Opens the app's first scene, on a worker while the window comes up (a
  // level's objects take milliseconds to make); false (its problems
  // reported) ends the run. Without it the app's scene is open already.
  std::function<bool()> openFirstScene;
  // Called once the first frame is on screen: what would slow that frame
  // down (loading the sound's libraries) may start then.
  std::function<void()> firstFrameShown;
};

// Runs the app (the engine) in a window until it quits: SDL events become each frame's
// input, the frame is drawn and presented with vsync where the display has
// it, and the loop sleeps off the rest of a frame. A frame that draws just
// what is on screen already is not drawn again, so an idle menu does not
// burn a core. The images a scene opens with decode on worker threads (at
// start-up while the window opens). The window goes to full screen and back
// as the app asks; F11 asks the app to toggle it. In a browser the page's
// full screen stands in for the window's, and the app follows it when the
// browser leaves or enters it on its own.
//
// Once the loop is over and the window closed, `finish` gets the loop's exit
// code (1 when the window did not open or a scene failed) and returns the
// program's, which runWindow returns. In a browser the page's animation
// frames drive the loop, the game's blocking waits hold frames back instead
// of blocking, and runWindow never returns: after `finish` the program exits
// (what its caller holds on the stack stays alive until then).
using WindowFinish = std::function<int(int)>;
int runWindow(DrivenApp& engine, const WindowDriverOptions& options, const WindowFinish& finish);

}  // namespace bb
