// The editor's pointer and keyboard: strokes on the field, the keyboard
// cursor on the grid, typing into the side panel, and the shortcuts.
#include <cmath>

#include "editor/EditorSession.h"
#include "editor/LevelEditor.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace bb {
namespace {

constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxDescriptionLength = 400;
// A fast drag is followed in steps this long (world units), so a row has no gaps.
constexpr float kStrokeStep = 0.3f;

bool ctrl(const Input& in) { return in.key(Key::LeftControl) || in.key(Key::RightControl); }
bool shift(const Input& in) { return in.key(Key::LeftShift) || in.key(Key::RightShift); }

// What a text field keeps of typed text: no control characters.
std::string printable(const std::string& typed) {
  std::string text;
  for (const char ch : typed) {
    if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) text += ch;
  }
  return text;
}

// Drops the last character of UTF-8 text, whole.
void dropLast(std::string& text) {
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((c & 0xC0) != 0x80) return;
  }
}

}  // namespace

void LevelEditor::startTyping(TypingInto into) {
  if (!ready()) return;
  const Input* in = services().input;
  // Space types a space; as the focus ring's press it must not stop the typing.
  if (_typing != TypingInto::None && in && in->keyDown(Key::Space)) return;
  if (_typing != TypingInto::None) {
    _session->model().end();
    const bool same = _typing == into;
    _typing = TypingInto::None;
    if (same) {
      changed();
      return;
    }
  }
  setCursorMode(false);
  _typing = into;
  // A touch screen may have no keyboard, and a field chosen by a finger
  // is most likely typed into by one: the keys come on the screen.
  bool byFinger = false;
  for (int i = 0; in && i < in->touchCount(); ++i) byFinger = byFinger || in->touch(i).fingerId != kMouseFingerId;
  _keysOnScreen = in && (in->touchScreen() || byFinger);
  _session->model().begin();
  if (_keysOnScreen)
    say(into == TypingInto::Name ? "Type the name; Done ends it" : "Type the description; Done ends it");
  else
    say(into == TypingInto::Name ? "Type the name; Return ends it"
                                 : "Type the description; Shift+Return starts a line, Return ends it");
}

void LevelEditor::endTyping() {
  _session->model().end();
  _typing = TypingInto::None;
  _keysOnScreen = false;
  _status.clear();
  changed();
}

void LevelEditor::type() {
  const Input& in = *services().input;
  const bool description = _typing == TypingInto::Description;
  const bool newLine = in.keyDown(Key::Return) && shift(in) && description;
  // With the keys on the screen, Return is the focus ring's press of one
  // of them; Done or Escape ends the typing.
  if (in.keyDown(Key::Escape) || (in.keyDown(Key::Return) && !newLine && !_keysOnScreen)) {
    endTyping();
    return;
  }
  if (in.keyDown(Key::Backspace)) {
    typeInto({}, true);
  } else if (newLine) {
    typeInto("\n", false);
  } else if (const std::string typed = printable(in.typedText()); !typed.empty()) {
    typeInto(typed, false);
  }
}

void LevelEditor::typeInto(const std::string& typed, bool dropLastCharacter) {
  const bool description = _typing == TypingInto::Description;
  const size_t limit = description ? kMaxDescriptionLength : kMaxNameLength;
  std::string text = description ? _session->model().level().description : _session->model().level().name;
  if (dropLastCharacter)
    dropLast(text);
  else
    text += typed;
  if (text.size() > limit) return;
  _session->model().edit([&](EditorLevel& level) { (description ? level.description : level.name) = text; });
  changed();
}

void LevelEditor::keyboardKey(int32_t key) {
  if (!ready() || _typing == TypingInto::None) return;
  // A real Space types its space as text: as the focus ring's press of a
  // key it must not type that key as well.
  if (const Input* in = services().input; in && in->keyDown(Key::Space)) return;
  const EditorKeyboard::Pressed pressed = _keyboard.press(key);
  switch (pressed.action) {
    case EditorKeyboard::Action::Type:
      if (!pressed.text.empty()) typeInto(pressed.text, false);
      break;
    case EditorKeyboard::Action::Delete:
      typeInto({}, true);
      break;
    case EditorKeyboard::Action::Done:
      endTyping();
      break;
    case EditorKeyboard::Action::Shift:
      break;
  }
}

void LevelEditor::showKeyboard() {
  const bool keys = _typing != TypingInto::None && _keysOnScreen;
  if (keys != _keyboard.shown()) {
    _keyboard.show(keys);
    // The focus ring keeps to the keys while they are up.
    for (Button* b : _panels.buttons()) b->setNavigable(!keys && !_cursorMode);
    _field.button().setNavigable(!keys);
  }
  if (keys && _canvas) _keyboard.place(_canvas->size(), _panels.textBox(_typing == TypingInto::Description));
}

void LevelEditor::keyboard() {
  const Input* in = services().input;
  if (!in) return;
  if (_typing != TypingInto::None) {
    type();
    return;
  }
  if (ctrl(*in)) {
    if (in->keyDown(Key::Z)) shift(*in) ? redo() : undo();
    if (in->keyDown(Key::Y)) redo();
    if (in->keyDown(Key::S)) save();
    return;
  }
  if (in->keyDown(Key::F5)) {
    testPlay();
    return;
  }
  if (in->keyDown(Key::Escape)) {
    if (_panels.openShown()) {
      closeOpen();
    } else if (_cursorMode) {
      setCursorMode(false);
    } else if (_selected) {
      _selected.reset();
      refresh();
    } else {
      backToMenu();
    }
    return;
  }
  if (_cursorMode) cursorKeys();
}

void LevelEditor::setCursorMode(bool on) {
  if (_cursorMode == on) return;
  _cursorMode = on;
  // With the cursor on the grid the arrows move it, not the focus: the
  // field's button is the only one the focus may rest on.
  for (Button* b : _panels.buttons()) b->setNavigable(!on);
  if (on)
    say("Arrows move the cursor, Return draws, Backspace erases, Escape leaves the grid");
  else
    say("");
}

void LevelEditor::cursorKeys() {
  const Input& in = *services().input;
  Vec2 c = _cursor;
  if (in.keyDown(Key::Left)) c.x -= 1;
  if (in.keyDown(Key::Right)) c.x += 1;
  if (in.keyDown(Key::Up)) c.y -= 1;
  if (in.keyDown(Key::Down)) c.y += 1;
  c = {std::clamp(c.x, 0.f, static_cast<float>(grid::kColumns - 1)),
       std::clamp(c.y, 0.f, static_cast<float>(grid::kRows - 1))};
  const Cell cell{static_cast<int>(c.y), static_cast<int>(c.x)};
  if (in.keyDown(Key::Backspace) && _session->model().erase(cell)) changed();
  if (c.x != _cursor.x || c.y != _cursor.y) {
    _cursor = c;
    refresh();
  }
}

void LevelEditor::fieldPressed() {
  if (!ready()) return;
  const Input* in = services().input;
  // Clicks and touches draw through strokes; this is the keyboard's press.
  if (!in || !in->submitDown() || _typing != TypingInto::None) return;
  if (!_cursorMode) {
    setCursorMode(true);
    refresh();
    return;
  }
  const Cell cell{static_cast<int>(_cursor.y), static_cast<int>(_cursor.x)};
  EditorModel& model = _session->model();
  switch (_session->tool) {
    case EditorTool::Draw:
      model.place(cell, _session->brush().brick);
      break;
    case EditorTool::Erase:
      model.erase(cell);
      break;
    case EditorTool::Select:
      if (_selected && *_selected != cell) {
        if (model.move(*_selected, cell)) _selected = cell;
      } else {
        select(model.level().bricks.contains(cell) ? std::optional<Cell>(cell) : std::nullopt);
      }
      break;
  }
  changed();
}

void LevelEditor::pointer() {
  const Input& in = *services().input;
  Canvas* canvas = _canvas;
  UiSystem& ui = scene().system<UiSystem>();
  const auto worldAt = [&](Vec2 screen) { return _field.worldOf(canvas->screenToCanvas(screen)); };
  const auto onField = [&](Vec2 screen) {
    PointerHandler* handler = ui.handlerAt(screen);
    return handler == &_field.button() && _field.canvasRect().contains(canvas->screenToCanvas(screen));
  };

  // A mouse over the field shows where a brick would go.
  if (in.mouseMoved() && !_stroking) {
    const std::optional<Cell> hover = onField(in.mousePosition()) && _session->tool == EditorTool::Draw
                                          ? EditorModel::cellAt(worldAt(in.mousePosition()))
                                          : std::nullopt;
    if (hover != _hover) {
      _hover = hover;
      refresh();
    }
  }

  // The right button erases, wherever the tool is.
  if (in.mouseButtonDown(MouseButton::Right) && onField(in.mousePosition()) && !_stroking) {
    _strokeErases = true;
    strokeAt(worldAt(in.mousePosition()), true, true);
  } else if (_stroking && _strokeErases && in.mouseButton(MouseButton::Right)) {
    strokeAt(worldAt(in.mousePosition()), true, false);
  } else if (_stroking && _strokeErases && in.mouseButtonUp(MouseButton::Right)) {
    _session->model().end();
    _stroking = false;
    changed();
  }
  if (_strokeErases && _stroking) return;

  if (in.touchCount() == 0) return;
  const Touch& touch = in.touch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      // A press elsewhere than on the keys ends the typing.
      if (_typing != TypingInto::None && !_keyboard.covers(touch.position)) startTyping(_typing);
      if (!onField(touch.position)) return;
      setCursorMode(false);
      _strokeErases = false;
      strokeAt(worldAt(touch.position), _session->tool == EditorTool::Erase, true);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (_stroking) strokeAt(worldAt(touch.position), _session->tool == EditorTool::Erase, false);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!_stroking) return;
      if (_session->tool == EditorTool::Select && _dragFrom) {
        const std::optional<Cell> to = EditorModel::cellAt(worldAt(touch.position));
        if (to && *to != *_dragFrom && _session->model().move(*_dragFrom, *to)) _selected = *to;
        _dragFrom.reset();
      }
      _session->model().end();
      _stroking = false;
      changed();
      break;
  }
}

void LevelEditor::strokeAt(Vec2 at, bool erasing, bool first) {
  EditorModel& model = _session->model();
  if (first) {
    model.begin();
    _stroking = true;
    _lastStrokePoint = at;
    if (_session->tool == EditorTool::Select && !erasing) {
      select(model.brickAt(at));
      _dragFrom = _selected;
      refresh();
      return;
    }
  }
  if (_session->tool == EditorTool::Select && !erasing) return;
  // Every point along the way from the last one, so a quick drag leaves no gaps.
  const Vec2 from = first ? at : _lastStrokePoint;
  const float length = std::hypot(at.x - from.x, at.y - from.y);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / kStrokeStep)));
  bool any = false;
  for (int i = first ? steps : 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const Vec2 p{from.x + (at.x - from.x) * t, from.y + (at.y - from.y) * t};
    if (erasing) {
      if (const std::optional<Cell> brick = model.brickAt(p)) any = model.erase(*brick) || any;
    } else if (const std::optional<Cell> cell = EditorModel::cellAt(p)) {
      any = model.place(*cell, _session->brush().brick) || any;
    }
  }
  _lastStrokePoint = at;
  if (any) changed();
}

}  // namespace bb
