#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bb {

class Button;
class EditorUi;
class RectTransform;
class Text;

// The keys on the screen for typing a level's name and description where
// there is no keyboard to type on (a phone, a tablet): letters, digits and
// a few marks, Shift, a space bar, a delete key and Done. Its keys are the
// game's buttons, so a finger, the mouse, the keyboard's focus ring and a
// gamepad all press them; each press calls the editor's `keyboardKey` with
// the key's number, which `press` turns into what it types.
class EditorKeyboard {
 public:
  enum class Action : uint8_t { Type, Shift, Delete, Done };
  struct Pressed {
    Action action = Action::Type;
    std::string text;  // for Type
  };

  void build(EditorUi& ui, RectTransform& root);
  // Shows it under or over `editing` (canvas units), whichever leaves it
  // more room, as wide as the canvas allows; or hides it.
  void show(bool on);
  void place(Vec2 canvas, Rect editing);
  bool shown() const;
  // Whether a screen point falls on it (presses there do not end the typing).
  bool covers(Vec2 screenPoint) const;

  // What key `key` does; Shift also changes the letters' case, and typing a
  // letter puts it back, as phones do.
  Pressed press(int key);
  const std::vector<Button*>& buttons() const { return _buttons; }

 private:
  void relabel();

  RectTransform* _panel = nullptr;
  std::vector<Button*> _buttons;
  std::vector<Text*> _labels;  // of the character keys, in key order
  bool _shift = false;
};

}  // namespace bb
