#pragma once
#include <array>
#include <string>
#include <vector>

#include "editor/EditorLevel.h"
#include "editor/EditorSession.h"
#include "platform/core/Math.h"

namespace bb {

class Button;
class EditorUi;
class RectTransform;
class Text;

// The editor's panels: the palette (bricks, motion and speed, pickups,
// tools, mirror, undo and redo), the side panel (the level's name,
// description, target and pickup limits, its problems, the file and play
// buttons, a status line) and the open dialog.
class EditorPanels {
 public:
  static constexpr Vec2 kPaletteSize{184, 640};
  static constexpr Vec2 kSideSize{264, 640};
  static constexpr int kOpenSlots = 8;

  void build(EditorUi& ui, RectTransform& root);
  // Puts the panels beside the field (landscape) or under it (upright);
  // returns the canvas rectangle left for the field, whose width over
  // height is `fieldAspect`.
  Rect place(Vec2 canvas, float fieldAspect);

  // What the panels show of the session, the problems and the last message.
  struct Shown {
    EditorSession* session = nullptr;
    std::vector<std::string> problems;
    std::string status;
    bool typingName = false;
    bool typingDescription = false;
  };
  void show(const Shown& shown);
  void showOpen(const std::vector<std::string>& files, int page);
  void hideOpen();
  bool openShown() const;
  // Where the name's or the description's box is, in canvas units.
  Rect textBox(bool description) const;
  // Every button of the panels, for the keyboard cursor's mode.
  const std::vector<Button*>& buttons() const { return _buttons; }

 private:
  RectTransform* _palette = nullptr;
  RectTransform* _side = nullptr;
  RectTransform* _dialog = nullptr;
  std::array<Button*, kBrickKindCount> _kinds{};
  std::array<Button*, kMotionCount> _motions{};
  std::array<Button*, kPickupCount> _pickups{};
  std::array<Button*, 3> _tools{};
  // A gold frame behind the chosen button of each group, and the mirror's.
  enum Group { kKinds, kMotions, kPickups, kTools, kMirror, kGroupCount };
  std::array<RectTransform*, kGroupCount> _chosen{};
  Button* _mirror = nullptr;
  Button* _undo = nullptr;
  Button* _redo = nullptr;
  Button* _speedDown = nullptr;
  Button* _speedUp = nullptr;
  Text* _speed = nullptr;
  Text* _header = nullptr;
  Text* _name = nullptr;
  Text* _description = nullptr;
  Text* _target = nullptr;
  Text* _hardLimit = nullptr;
  Text* _softLimit = nullptr;
  Text* _problems = nullptr;
  Text* _problemsHeader = nullptr;
  Text* _status = nullptr;
  Text* _file = nullptr;
  Button* _nameButton = nullptr;
  Button* _descriptionButton = nullptr;
  std::array<Button*, kOpenSlots> _slots{};
  std::array<Text*, kOpenSlots> _slotLabels{};
  Text* _openTitle = nullptr;
  std::vector<Button*> _buttons;
};

}  // namespace bb
