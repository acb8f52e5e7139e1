#pragma once
#include <span>

#include "platform/core/Math.h"

namespace bb {

class Button;
class Input;
class RenderBackend;
class UiSystem;
struct UiDrawContext;

// Keyboard and gamepad use of the retained UI. The focus can rest on any
// button a click at its centre would reach (so nothing hidden or covered by
// a popup), that is interactable and navigable. The arrows, d-pad and stick
// move it to the nearest button that way, Tab and Shift+Tab in reading
// order; Return, Space and the pad's A press it, exactly as a click would.
//
// The focus shows as a ring only while the keyboard or a pad is in use:
// the first move or press shows it (on the screen's default button, else
// its top-left one) without acting, and pointing with the mouse or a finger
// hides it again. While it shows, a new screen or popup gets its default
// focus at once, so a keyboard player never has to reach for the mouse.
class UiFocus {
 public:
  void update(const Input& input, UiSystem& ui, std::span<Button* const> buttons);
  void draw(RenderBackend& backend, const UiDrawContext& context) const;
  // The button is going away.
  void forget(const Button& button);

  // The focused button while the ring shows, else null.
  Button* focused() const { return _showing ? _focused : nullptr; }

 private:
  Button* _focused = nullptr;
  bool _showing = false;
  Rect _ring;  // screen pixels, of the focused button
};

}  // namespace bb
