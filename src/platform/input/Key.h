#pragma once
#include <cstddef>
#include <cstdint>

namespace bb {

// Keys the game can read, independent of the window system. The phone's back
// button arrives as Back and also counts as Escape, so one check serves both.
// A gamepad's buttons are keys too (Pad...): its B button counts as Back.
enum class Key : uint8_t {
  Unknown,
  Escape,
  Back,
  Return,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  PadA,
  PadB,
  PadX,
  PadY,
  PadStart,
  PadSelect,
  PadUp,
  PadDown,
  PadLeft,
  PadRight,
  Count
};
inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

enum class MouseButton : uint8_t { Left, Right, Middle, Count };
inline constexpr size_t kMouseButtonCount = static_cast<size_t>(MouseButton::Count);

}  // namespace bb
