/*
 * Builds the on-screen keys as numbered buttons, fits them beside the field being edited, and
 * turns a pressed key's number back into a character or an action. `build` has to run first,
 * because showing, placing and relabelling use the panel and labels it makes. The numbering ties
 * the rest together: character keys come first, row by row, and the special keys follow. `_shift`
 * is shared state, so whatever changes it also calls `relabel` to keep the captions true.
 */
#include "editor/EditorKeyboard.h"

#include <algorithm>
#include <cctype>

#include "editor/EditorUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bb {
namespace {

// Ten keys a row; the last row is Shift, the space bar, Delete and Done.
constexpr const char* kRows[] = {"1234567890", "qwertyuiop", "asdfghjkl-", "zxcvbnm,.!"};
constexpr int kColumns = 10;
// The 4 is the number of strings in kRows; each must hold kColumns characters for `characterOf` to
// find the right one.
constexpr int kCharacterKeys = 4 * kColumns;
constexpr float kKey = 44, kGap = 4, kMargin = 8;
constexpr Vec2 kSize{kColumns * kKey + 2 * kMargin, 5 * kKey + 2 * kMargin};
constexpr float kScreenGap = 6;  // between the keys and the field being edited

struct Special {
  const char* name;
  const char* caption;
  int column, width;
  EditorKeyboard::Action action;
};
// Listed in key order after the characters: Shift is key 40, Done key 43. The widths fill the ten
// columns.
constexpr Special kSpecials[] = {
    {"Shift", "Shift", 0, 2, EditorKeyboard::Action::Shift},
    {"Space", "Space", 2, 4, EditorKeyboard::Action::Type},
    {"Delete", "Del", 6, 2, EditorKeyboard::Action::Delete},
    {"Done", "Done", 8, 2, EditorKeyboard::Action::Done},
};

// Key 23 is row 2, column 3: 'f'. Valid for 0 to 39 only.
char characterOf(int key) { return kRows[key / kColumns][key % kColumns]; }

}  // namespace

void EditorKeyboard::build(EditorUi& ui, RectTransform& root) {
  _panel = &ui.element(&root, "Keyboard", {0, 0}, kSize);
  // Raycast: a press between the keys lands on the keyboard, not the field beneath.
  ui.image(_panel, "Panel", {0, 0}, kSize, "ui/panel", {1, 1, 1, 1}, true).setRaycastTarget(true);
  // Rows count from the top but y grows upward: row 0 sits at 8 + 4 * 44 + 2 = 186, row 4 at 10.
  const auto keyAt = [](int row, int column) {
    return Vec2{kMargin + static_cast<float>(column) * kKey + kGap / 2,
                kMargin + static_cast<float>(4 - row) * kKey + kGap / 2};
  };
  for (int key = 0; key < kCharacterKeys; ++key) {
    const std::string name(1, characterOf(key));
    Button& b = ui.button(_panel, "Key " + name, keyAt(key / kColumns, key % kColumns), {kKey - kGap, kKey - kGap},
                          name, "keyboardKey", key);
    _buttons.push_back(&b);
    _labels.push_back(b.gameObject().transform().children().back()->gameObject().getComponent<Text>());
  }
  for (size_t i = 0; i < std::size(kSpecials); ++i) {
    const Special& s = kSpecials[i];
    _buttons.push_back(&ui.button(_panel, s.name, keyAt(4, s.column),
                                  {static_cast<float>(s.width) * kKey - kGap, kKey - kGap}, s.caption, "keyboardKey",
                                  kCharacterKeys + static_cast<int>(i)));
  }
  relabel();
  _panel->gameObject().setActive(false);
}

void EditorKeyboard::show(bool on) {
  if (on != shown()) _panel->gameObject().setActive(on);
  // Hiding drops a pending Shift, so the keys come back in lower case.
  if (!on) {
    _shift = false;
    relabel();
  }
}

bool EditorKeyboard::shown() const { return _panel->gameObject().activeSelf(); }

void EditorKeyboard::place(Vec2 canvas, Rect editing) {
  const float below = editing.y - 2 * kScreenGap;
  const float above = canvas.y - (editing.y + editing.h) - 2 * kScreenGap;
  const float room = std::max(below, above);
  // With 488 units of room, 488 / 236 is about 2.07, which is capped at 1.5.
  const float scale = std::clamp(std::min((canvas.x - 2 * kScreenGap) / kSize.x, room / kSize.y), 0.3f, 1.5f);
  _panel->setScale({scale, scale});
  const float x = (canvas.x - kSize.x * scale) / 2;
  // The max and min keep the panel on the canvas when the 0.3 floor makes it taller than the room.
  const float y = below >= above ? std::max(0.f, editing.y - kScreenGap - kSize.y * scale)
                                 : std::min(canvas.y - kSize.y * scale, editing.y + editing.h + kScreenGap);
  _panel->setAnchoredPosition({x, y});
}

bool EditorKeyboard::covers(Vec2 screenPoint) const { return shown() && _panel->screenRect().contains(screenPoint); }

EditorKeyboard::Pressed EditorKeyboard::press(int key) {
  if (key >= 0 && key < kCharacterKeys) {
    char c = characterOf(key);
    if (_shift) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Any character key uses up Shift, digits and marks included.
      _shift = false;
      relabel();
    }
    return {Action::Type, std::string(1, c)};
  }
  const int special = key - kCharacterKeys;
  // A number outside the keys yields Type with no text.
  if (special < 0 || special >= static_cast<int>(std::size(kSpecials))) return {Action::Type, {}};
  const Action action = kSpecials[special].action;
  if (action == Action::Shift) {
    _shift = !_shift;
    relabel();
  }
  return {action, action == Action::Type ? " " : ""};
}

void EditorKeyboard::relabel() {
  for (int key = 0; key < kCharacterKeys; ++key) {
    const auto c = static_cast<unsigned char>(characterOf(key));
    _labels[static_cast<size_t>(key)]->setText(std::string(1, static_cast<char>(_shift ? std::toupper(c) : c)));
  }
}

}  // namespace bb
