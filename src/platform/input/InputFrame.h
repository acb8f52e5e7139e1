#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace bb {

// The raw input of one frame, in the order it happened. Filled by the SDL
// backend from window events, or by the headless driver from an input
// script; Input turns it into the per-frame snapshot the game reads.
// Positions are screen pixels with the origin at the top-left.
struct InputFrame {
  struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
  };
  struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = true;
    Vec2 position;
  };
  enum class TouchKind : uint8_t { Down, Move, Up, Cancel };
  struct TouchEvent {
    int64_t fingerId = 0;
    TouchKind kind = TouchKind::Down;
    Vec2 position;
  };
  enum class WindowEvent : uint8_t { FocusLost, FocusGained, Minimised, Restored, Resized, CloseRequested };
  struct Size {
    int width = 0;
    int height = 0;
  };

  std::vector<KeyEvent> keys;
  // Text typed this frame (UTF-8, through the keyboard's layout), beside the
  // keys that typed it.
  std::string text;
  std::vector<MouseButtonEvent> mouseButtons;
  std::optional<Vec2> mousePosition;  // where the mouse ended up; absent: it did not move
  std::vector<TouchEvent> touches;
  bool touchScreen = false;  // the device reports a touch screen
  bool gamepadConnected = false;
  float gamepadLeftX = 0;  // -1..1, raw (the dead zone is applied by Input)
  float gamepadLeftY = 0;  // -1..1, up positive; moves the UI focus
  std::vector<WindowEvent> window;
  std::optional<Size> resizedTo;  // the last size reported with WindowEvent::Resized

  void press(Key k) { keys.push_back({k, true}); }
  void release(Key k) { keys.push_back({k, false}); }
  void touch(int64_t fingerId, TouchKind kind, Vec2 position) { touches.push_back({fingerId, kind, position}); }
};

}  // namespace bb
