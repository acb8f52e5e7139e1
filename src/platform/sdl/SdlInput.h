#pragma once
#include "platform/input/InputFrame.h"
#include "platform/sdl/SdlGamepad.h"
#include "platform/sdl/WindowPixels.h"

union SDL_Event;

namespace bb {

// Collects SDL events into the InputFrame of the next game frame. The
// window loop passes every polled event to handle(), then takes the frame.
// Mouse and touch positions come out in drawn pixels (see WindowPixels):
// SDL gives the mouse in window points and fingers normalised. SDL's mouse
// events synthesised from touches are kept, so taps reach mouse-driven UI
// on phones (Input only turns the mouse into a touch when no finger is down).
class SdlInput {
 public:
  explicit SdlInput(WindowPixels size);
  SdlInput(int windowWidth, int windowHeight) : SdlInput(WindowPixels::unscaled(windowWidth, windowHeight)) {}

  void handle(const SDL_Event& event);
  // The frame gathered since the last call (gamepad state included).
  InputFrame takeFrame();
  // A resize reported by SDL updates the sizes by itself (from the window's
  // renderer where there is one, else at the scale held).
  void setSize(WindowPixels size) { _size = size; }
  // Game controllers count from now on (see SdlGamepad::start).
  void startGamepad() { _gamepad.start(); }

 private:
  InputFrame _frame;
  SdlGamepad _gamepad;
  WindowPixels _size;
};

}  // namespace bb
