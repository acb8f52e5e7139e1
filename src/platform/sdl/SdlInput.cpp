/*
 * Collects SDL events into one InputFrame until takeFrame() hands it over and starts an empty one.
 * Keys, text, buttons, touches and window changes add up in order of arrival, while the mouse
 * position keeps just the latest value. Positions are converted with _size, which window events
 * keep up to date, so an event is converted with the size known when it is handled. Events with no
 * case of their own go to the gamepad.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <optional>
#include <utility>

namespace bb {
namespace {
// The three ranges count on Key listing letters, digits and function keys in SDL's order without
// gaps: SDLK_c is 2 past SDLK_a and so becomes Key::A + 2. Unlisted keys become Unknown, which
// handle() drops.
Key mapKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    // Android's back button arrives as this code; it is kept apart from Backspace.
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      return Key::Unknown;
  }
}

// On false, out is left unwritten, so the caller must not read it; extra side buttons end up here.
bool mapButton(Uint8 button, MouseButton& out) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      out = MouseButton::Left;
      return true;
    case SDL_BUTTON_RIGHT:
      out = MouseButton::Right;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = MouseButton::Middle;
      return true;
    default:
      return false;
  }
}

// The window's sizes after it reported a change, where SDL still knows the
// window and its renderer.
std::optional<WindowPixels> windowPixelsOf(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  WindowPixels size;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &size.drawnWidth, &size.drawnHeight) != 0) return std::nullopt;
  // The window size is in points and the renderer's output in pixels: on a screen of scale 2, a
  // window 800 wide may be drawn 1600 wide.
  SDL_GetWindowSize(window, &size.windowWidth, &size.windowHeight);
  // A size of zero or less counts as unknown, so callers never store one from here.
  if (size.windowWidth <= 0 || size.windowHeight <= 0 || size.drawnWidth <= 0 || size.drawnHeight <= 0)
    return std::nullopt;
  return size;
}

// Called for the three finger events only, so what is neither down nor up is a motion.
InputFrame::TouchKind touchKind(Uint32 type) {
  if (type == SDL_FINGERDOWN) return InputFrame::TouchKind::Down;
  if (type == SDL_FINGERUP) return InputFrame::TouchKind::Up;
  return InputFrame::TouchKind::Move;
}
}  // namespace

// This size converts positions until a window event brings a newer one.
SdlInput::SdlInput(WindowPixels size) : _size(size) {}

void SdlInput::handle(const SDL_Event& event) {
  using Window = InputFrame::WindowEvent;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;  // held keys are tracked by Input, not by auto-repeat
      const Key k = mapKey(event.key.keysym.sym);
      if (k != Key::Unknown) _frame.keys.push_back({k, event.type == SDL_KEYDOWN});
      break;
    }
    case SDL_TEXTINPUT:
      // Appended, since several text events may arrive within one frame.
      _frame.text += event.text.text;
      break;
    case SDL_MOUSEMOTION:
      _frame.mousePosition = _size.fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton b;
      if (!mapButton(event.button.button, b)) break;
      const Vec2 at = _size.fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      // The press keeps its own position, so a motion later in the same frame does not move the
      // click.
      _frame.mouseButtons.push_back({b, event.type == SDL_MOUSEBUTTONDOWN, at});
      _frame.mousePosition = at;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse already reports itself
      // SDL gives finger positions as fractions of the window, 0 to 1, not in points like the
      // mouse, hence the other conversion.
      _frame.touch(static_cast<int64_t>(event.tfinger.fingerId), touchKind(event.type),
                   _size.fromNormalised(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          _frame.window.push_back(Window::FocusLost);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          _frame.window.push_back(Window::FocusGained);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          _frame.window.push_back(Window::Minimised);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          _frame.window.push_back(Window::Restored);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // When the window or its renderer cannot be asked, the new size is worked out from the
          // event's own width and height and the previous _size.
          _size =
              windowPixelsOf(event.window.windowID).value_or(_size.resizedTo(event.window.data1, event.window.data2));
          _frame.window.push_back(Window::Resized);
          // Given in drawn pixels, not window points. After several resizes in one frame this
          // holds the last, though each adds its own Resized.
          _frame.resizedTo = InputFrame::Size{_size.drawnWidth, _size.drawnHeight};
          break;
        // Moved to a screen of another scale: the same points, more or fewer pixels.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          // Only the conversion of later positions changes; no Resized is recorded, and a failed
          // query keeps the old size.
          if (auto size = windowPixelsOf(event.window.windowID)) _size = *size;
          break;
        default:
          break;
      }
      break;
    // Phones send these instead of window events when the app is switched away.
    case SDL_APP_WILLENTERBACKGROUND:
      _frame.window.push_back(Window::Minimised);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      _frame.window.push_back(Window::Restored);
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      _frame.window.push_back(Window::CloseRequested);
      break;
    default:
      // The two calls act on different event types, button changes and device changes, so one
      // event never counts twice.
      if (auto key = _gamepad.buttonKey(event)) _frame.keys.push_back(*key);
      _gamepad.handle(event);
      break;
  }
}

InputFrame SdlInput::takeFrame() {
  // The pad and touch screen are sampled at hand-over rather than gathered from events, so the
  // frame holds the stick's position as of this call.
  _frame.gamepadConnected = _gamepad.connected();
  _frame.gamepadLeftX = _gamepad.leftX();
  _frame.gamepadLeftY = _gamepad.leftY();
  _frame.touchScreen = SDL_GetNumTouchDevices() > 0;
  // Leaves a fresh frame behind, so no event is delivered twice; _size and _gamepad carry over.
  return std::exchange(_frame, {});
}

}  // namespace bb
