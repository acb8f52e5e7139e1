#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorDraft.h"
#include "editor/EditorFieldView.h"
#include "editor/EditorKeyboard.h"
#include "editor/EditorPanels.h"
#include "editor/EditorUi.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/core/Services.h"

namespace bb {

class Canvas;
class EditorSession;

// The level editor's scene: the play field with its walls and the paddle's
// line, the grid of half-brick cells, the palette, the side panel with the
// level's settings and its problems, and the file and test-play buttons.
// Everything it edits lives in the program's EditorSession, so a test-play
// comes back to the drawing as it was.
//
// Pointer: the left button or a finger draws with the tool (a drag draws a
// row), the right button erases; the select tool picks a brick (the palette
// then edits it) and drags it elsewhere. Keyboard: the focus ring reaches
// every button; Return on the field puts a cursor on the grid (arrows move
// it, Return or Space draws, Backspace erases, Escape leaves); Ctrl+Z and
// Ctrl+Y undo and redo, Ctrl+S saves, F5 test-plays.
class LevelEditor : public Behaviour {
 public:
  static void describe(ClassBuilder<LevelEditor>& c);

  // The palette.
  void pickKind(int32_t kind);
  void pickMotion(int32_t motion);
  void pickPickup(int32_t pickup);
  void speedDown() { stepSpeed(-1); }
  void speedUp() { stepSpeed(1); }
  void pickTool(int32_t tool);
  void toggleMirror();
  void undo();
  void redo();
  // The side panel.
  void editName() { startTyping(TypingInto::Name); }
  void editDescription() { startTyping(TypingInto::Description); }
  // A key of the on-screen keyboard.
  void keyboardKey(int32_t key);
  void targetDown() { stepSetting(Setting::Target, -1); }
  void targetUp() { stepSetting(Setting::Target, 1); }
  void hardLimitDown() { stepSetting(Setting::HardLimit, -1); }
  void hardLimitUp() { stepSetting(Setting::HardLimit, 1); }
  void softLimitDown() { stepSetting(Setting::SoftLimit, -1); }
  void softLimitUp() { stepSetting(Setting::SoftLimit, 1); }
  void newLevel();
  void showOpen();
  void openSlot(int32_t slot);
  void openPage(int32_t step);
  void closeOpen();
  void save();
  void testPlay();
  void backToMenu();
  // The field's own button: a keyboard press puts the cursor on the grid,
  // or draws where it is.
  void fieldPressed();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  enum class TypingInto : uint8_t { None, Name, Description };
  enum class Setting : uint8_t { Target, HardLimit, SoftLimit };

  void stepSpeed(int direction);
  void changeSelected(const std::function<void(EditorBrick&)>& change);
  void select(std::optional<Cell> cell);
  void stepSetting(Setting setting, int direction);
  void startTyping(TypingInto into);
  void type();
  // The same edit for typed text and the on-screen keys: `typed` added to
  // the field being typed into, or its last character taken away.
  void typeInto(const std::string& typed, bool dropLastCharacter);
  void endTyping();
  void showKeyboard();
  void keyboard();
  void pointer();
  void cursorKeys();
  void setCursorMode(bool on);
  // One stroke of the pointer at the world point `at`.
  void strokeAt(Vec2 at, bool erasing, bool first);
  void openFile(const std::string& file);
  // Brings back the draft an earlier run left, if any, still unsaved; false
  // when there was none (a broken one is said on the status line).
  bool restoreDraft(std::optional<EditorDraft> draft, const std::string& error);
  void changed();
  void refresh();
  void say(std::string message);
  bool ready() const { return _session && _built; }

  EditorSession* _session = nullptr;
  bool _built = false;
  std::optional<EditorUi> _ui;
  Canvas* _canvas = nullptr;  // the field makes more bricks as the drawing grows
  EditorPanels _panels;
  EditorFieldView _field;

  // Dumped, for tests and bug reports.
  Vec2 _fieldOrigin;         // screen pixels of the world's origin
  float _pixelsPerUnit = 0;  // screen pixels per world unit
  std::string _levelText;    // the drawing as its file would be
  std::vector<std::string> _problems;
  std::vector<Cell> _problemCells;
  // A New or Open that would drop unsaved work asks for a second press.
  bool _discardAsked = false;
  std::string _status;
  std::string _file;
  bool _cursorMode = false;
  Vec2 _cursor{12, 0};  // column, row of the keyboard cursor

  TypingInto _typing = TypingInto::None;
  // The typing was started where there may be no keyboard to type on.
  bool _keysOnScreen = false;
  EditorKeyboard _keyboard;
  bool _stroking = false;
  bool _strokeErases = false;
  std::optional<Cell> _selected;
  std::optional<Cell> _dragFrom;
  std::optional<Cell> _hover;
  Vec2 _lastStrokePoint;
  int _openPage = 0;
  std::vector<std::string> _openFiles;
  Screen _laidOutFor{-1, -1};
};

}  // namespace bb
