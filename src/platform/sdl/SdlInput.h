#pragma once
#include "platform/input/InputFrame.h"
#include "platform/sdl/SdlGamepad.h"

union SDL_Event;

namespace bb {

// Collects SDL events into the InputFrame of the next game frame. The
// window loop passes every polled event to handle(), then takes the frame.
// Mouse positions are window coordinates; touch positions (normalised by
// SDL) are scaled by the window size. SDL's mouse events synthesised from
// touches are kept, so taps reach mouse-driven UI on phones (Input only
// turns the mouse into a touch when no finger is down).
class SdlInput {
 public:
  SdlInput(int windowWidth, int windowHeight);

  void handle(const SDL_Event& event);
  // The frame gathered since the last call (gamepad state included).
  InputFrame takeFrame();
  void setWindowSize(int width, int height);
  // Game controllers count from now on (see SdlGamepad::start).
  void startGamepad() { _gamepad.start(); }

 private:
  InputFrame _frame;
  SdlGamepad _gamepad;
  int _width;
  int _height;
};

}  // namespace bb
