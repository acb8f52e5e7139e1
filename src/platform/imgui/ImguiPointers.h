#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace bb {

// The pointers one interface pass sees: the mouse's left button and every
// real finger (the touch the input makes from the held mouse button is left
// out, so a mouse click is not seen twice). Positions are screen pixels.
struct ImguiPointers {
  struct Pointer {
    int64_t id = 0;  // kMouseFingerId for the mouse, else the finger id
    Vec2 position;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    bool held = false;      // down during this frame (also on the frames it went down or up)
    bool canceled = false;  // the system took the finger away
  };

  std::vector<Pointer> pointers;  // the mouse first, then fingers in the order they began
  std::optional<Vec2> hover;      // the mouse position, for hover looks

  // The keyboard's and gamepad's say in the pass: a focus move, a press of
  // the focused widget, and whether the player pointed instead.
  Input::FocusMove focusMove = Input::FocusMove::None;
  bool submit = false;
  bool pointing = false;

  static ImguiPointers from(const Input& input);
  const Pointer* find(int64_t id) const;
};

}  // namespace bb
