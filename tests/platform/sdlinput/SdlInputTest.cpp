/*
 * Hands made-up SDL events to SdlInput::handle() and checks the InputFrame that takeFrame()
 * returns. The builders below fill in just the fields a case needs, and no window is opened.
 * Events gather in the order they came until takeFrame() takes them and starts an empty frame, so
 * each test handles its whole batch first and looks at it afterwards. Positions come out in drawn
 * pixels, which makes the size known at the moment of each event part of the result.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/SdlInput.h"

namespace bb {
namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  // SDL_Event is a union; zeroing it makes the fields that are not set below read as 0 instead of
  // leftover memory.
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels.
SDL_Event fingerEvent(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// w and h matter for size changes only; the other kinds leave them 0.
SDL_Event windowEvent(Uint8 kind, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

TEST(SdlInput, MapsKeysAndSkipsAutoRepeat) {
  SdlInput sdl(1280, 720);
  for (const SDL_Event& e :
       {keyEvent(SDL_KEYDOWN, SDLK_a), keyEvent(SDL_KEYDOWN, SDLK_a, true), keyEvent(SDL_KEYDOWN, SDLK_z),
        keyEvent(SDL_KEYDOWN, SDLK_AC_BACK), keyEvent(SDL_KEYDOWN, SDLK_F11), keyEvent(SDL_KEYDOWN, SDLK_KP_ENTER),
        keyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK), keyEvent(SDL_KEYUP, SDLK_LEFT)}) {
    sdl.handle(e);
  }
  const InputFrame frame = sdl.takeFrame();
  // Eight events give six entries: the auto-repeated A and Caps Lock drop out. Keypad Enter
  // arrives as Return, and the release of Left is reported although no press came before it.
  const std::vector<std::pair<Key, bool>> expected = {{Key::A, true},   {Key::Z, true},      {Key::Back, true},
                                                      {Key::F11, true}, {Key::Return, true}, {Key::Left, false}};
  // An assert, because the loop below indexes frame.keys by the expected count.
  ASSERT_EQ(frame.keys.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(frame.keys[i].key, expected[i].first) << i;
    EXPECT_EQ(frame.keys[i].down, expected[i].second) << i;
  }
  EXPECT_TRUE(sdl.takeFrame().keys.empty());  // taking a frame starts the next one
}

TEST(SdlInput, MouseAndTouchesInWindowPixels) {
  SdlInput sdl(1000, 500);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 12;
  click.button.y = 34;
  sdl.handle(click);
  sdl.handle(fingerEvent(SDL_FINGERDOWN, 1, 5, 0.5f, 0.25f));
  sdl.handle(fingerEvent(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));  // made from the mouse by SDL
  // Placed between press and release, so the same finger fraction must give two positions: (0.5,
  // 0.25) is (500, 125) in 1000x500 and (1000, 250) in 2000x1000.
  sdl.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 2000, 1000));
  sdl.handle(fingerEvent(SDL_FINGERUP, 1, 5, 0.5f, 0.25f));

  const InputFrame frame = sdl.takeFrame();
  ASSERT_EQ(frame.mouseButtons.size(), 1u);
  EXPECT_EQ(frame.mouseButtons[0].position, (Vec2{12, 34}));
  // No motion event was sent; the click alone sets the mouse position.
  EXPECT_EQ(frame.mousePosition, (Vec2{12, 34}));
  // Two, not three: the finger motion under SDL_MOUSE_TOUCHID is dropped, or a mouse move would
  // count as a touch as well.
  ASSERT_EQ(frame.touches.size(), 2u);
  EXPECT_EQ(frame.touches[0].fingerId, 5);
  EXPECT_EQ(frame.touches[0].kind, InputFrame::TouchKind::Down);
  EXPECT_EQ(frame.touches[0].position, (Vec2{500, 125}));
  EXPECT_EQ(frame.touches[1].kind, InputFrame::TouchKind::Up);
  EXPECT_EQ(frame.touches[1].position, (Vec2{1000, 250}));  // scaled by the new size
  ASSERT_TRUE(frame.resizedTo);
  EXPECT_EQ(frame.resizedTo->width, 2000);
}

// A phone's browser at a device pixel ratio of 2.6: the window is 412x892
// points, the drawing 1071x2319 pixels, and the game reads the pixels.
TEST(SdlInput, OnAHighDpiScreenPositionsComeInDrawnPixels) {
  // The first pair is the window in points, the second the drawing in pixels; mouse positions are
  // scaled from one to the other, here by about 2.6.
  SdlInput sdl(WindowPixels{412, 892, 1071, 2319});
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 206;
  click.button.y = 446;
  sdl.handle(click);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 412;
  motion.motion.y = 0;
  sdl.handle(motion);
  sdl.handle(fingerEvent(SDL_FINGERDOWN, 1, 5, 0.25f, 0.5f));
  // Turned to landscape: no window to ask (none is open), so the scale holds.
  sdl.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 892, 412));
  sdl.handle(fingerEvent(SDL_FINGERUP, 1, 5, 0.25f, 0.5f));

  const InputFrame frame = sdl.takeFrame();
  ASSERT_EQ(frame.mouseButtons.size(), 1u);
  // The click is at half of 412x892 points, so it lands at half of 1071x2319 pixels: 535.5 and
  // 1159.5. Fractions are kept, not rounded.
  EXPECT_FLOAT_EQ(frame.mouseButtons[0].position.x, 535.5f);
  EXPECT_FLOAT_EQ(frame.mouseButtons[0].position.y, 1159.5f);
  ASSERT_TRUE(frame.mousePosition);
  // The later motion replaces the click's position; 412 points is the right edge, hence the full
  // 1071 pixels.
  EXPECT_FLOAT_EQ(frame.mousePosition->x, 1071);
  EXPECT_FLOAT_EQ(frame.mousePosition->y, 0);
  ASSERT_EQ(frame.touches.size(), 2u);
  // Fingers are fractions of the drawing itself: 0.25 of 1071 is 267.75 and 0.5 of 2319 is 1159.5.
  EXPECT_FLOAT_EQ(frame.touches[0].position.x, 267.75f);
  EXPECT_FLOAT_EQ(frame.touches[0].position.y, 1159.5f);
  EXPECT_FLOAT_EQ(frame.touches[1].position.x, 579.75f);  // a quarter of 2319 pixels
  EXPECT_FLOAT_EQ(frame.touches[1].position.y, 535.5f);
  ASSERT_TRUE(frame.resizedTo);
  // The new size is worked out from the old scale: 892 times 1071/412 is about 2318.8, and the
  // whole pixel nearest to it is 2319.
  EXPECT_EQ(frame.resizedTo->width, 2319);
  EXPECT_EQ(frame.resizedTo->height, 1071);
}

TEST(SdlInput, WindowAndApplicationEvents) {
  SdlInput sdl(640, 480);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event background{};
  // A phone sends the app to the background instead of minimising a window; the game sees both as
  // Minimised.
  background.type = SDL_APP_WILLENTERBACKGROUND;
  for (const SDL_Event& e : {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), background, windowEvent(SDL_WINDOWEVENT_RESTORED),
                             windowEvent(SDL_WINDOWEVENT_MOVED), quit}) {
    sdl.handle(e);
  }
  using W = InputFrame::WindowEvent;
  const InputFrame frame = sdl.takeFrame();
  // Five events, four entries in the order they came: a moved window means nothing to the game and
  // is left out.
  EXPECT_EQ(frame.window, (std::vector<W>{W::FocusLost, W::Minimised, W::Restored, W::CloseRequested}));
  // Stays unset unless a size event came, so the game can tell a resize from a frame without one.
  EXPECT_FALSE(frame.resizedTo);
  EXPECT_FALSE(frame.gamepadConnected);
}

}  // namespace
}  // namespace bb
