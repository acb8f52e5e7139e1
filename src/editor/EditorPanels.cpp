/*
 * Builds the editor's palette, side panel and open dialog, fits the two panels around the playing
 * field, and fills them from the session. `build` must run before the rest, because it makes the
 * elements whose pointers the other methods use. A button carries an action name and, where
 * several share one action, a number to tell them apart; this code does not change the level
 * itself. `show` goes one way, from the session to the widgets, so it has to be called again after
 * a change for the panels to follow.
 */
#include "editor/EditorPanels.h"

#include <algorithm>
#include <filesystem>

#include "editor/EditorUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bb {
namespace {

constexpr Color kBox{0.03f, 0.05f, 0.16f, 0.85f};
constexpr Color kTypingBox{0.1f, 0.16f, 0.42f, 0.95f};
constexpr Color kProblem{1, 0.78f, 0.45f, 1};
constexpr Color kGood{0.6f, 0.95f, 0.65f, 1};
constexpr float kGap = 8;

// Element i belongs to the enum value i, here and in the motion and pickup tables below, because
// `build` passes i as the button's number and `show` finds the chosen button by the enum's value.
constexpr const char* kKindNames[kBrickKindCount] = {"Green",  "Red",   "Yellow", "Blue",
                                                     "Purple", "White", "Black",  "Steel"};
// The captions are what the motion buttons display; kMotionNames holds the names of their
// elements.
constexpr const char* kMotionCaptions[kMotionCount] = {"Still", "Sideways", "Up-down", "Spin"};
constexpr const char* kMotionNames[kMotionCount] = {"Still", "Sideways", "Up Down", "Spin"};
constexpr const char* kPickupNames[kPickupCount] = {"No Pickup",  "Bomb",        "Lights Out",
                                                    "Extra Ball", "Paddle Plus", "Paddle Minus"};
constexpr const char* kToolNames[3] = {"Draw", "Erase", "Select"};

constexpr Color kChosenFrame{1, 0.8f, 0.25f, 0.95f};
constexpr float kFrame = 3;  // canvas units around the chosen button

// Moves a group's frame behind its chosen button (hidden when none is).
void frame(RectTransform* chosenFrame, const Button* button) {
  chosenFrame->gameObject().setActive(button != nullptr);
  if (!button) return;
  const RectTransform& rect = *button->rectTransform();
  // The frame sticks out by kFrame on all sides: a button at (10, 384) of 80 by 32 gets a frame at
  // (7, 381) of 86 by 38. Both must share a parent for the positions to agree.
  chosenFrame->setAnchoredPosition(rect.anchoredPosition() - Vec2{kFrame, kFrame});
  chosenFrame->setSizeDelta(rect.sizeDelta() + Vec2{2 * kFrame, 2 * kFrame});
}

// %g drops trailing zeros and keeps the sign, so a slider reads "3.5 /s" and a spinner turning the
// other way "-110 deg/s".
std::string speedText(const EditorBrick& brick) {
  if (brick.motion == Motion::Still) return "-";
  char text[32];
  std::snprintf(text, sizeof text, brick.motion == Motion::Spins ? "%g deg/s" : "%g /s",
                static_cast<double>(brick.speed));
  return text;
}

}  // namespace

void EditorPanels::build(EditorUi& ui, RectTransform& root) {
  // Records the palette and side panel buttons in `_buttons` in the order they are built. The
  // dialog's buttons do not go through it.
  auto keep = [this](Button& b) -> Button& {
    _buttons.push_back(&b);
    return b;
  };
  const Color white{1, 1, 1, 1};

  // The palette, top to bottom.
  _palette = &ui.element(&root, "Palette", {0, 0}, kPaletteSize);
  ui.image(_palette, "Panel", {0, 0}, kPaletteSize, "ui/panel", white, true);
  ui.text(_palette, "Bricks Header", {10, 606}, {164, 24}, "Bricks", 17);
  // Made before the buttons, so they are drawn behind them.
  const char* frameNames[kGroupCount] = {"Chosen Brick", "Chosen Motion", "Chosen Pickup", "Chosen Tool", "Mirror On"};
  // The frame names have to follow the order of the group constants that `show` uses to index
  // `_chosen`. The 1 by 1 size only lasts until `frame` fits it to a button.
  for (int g = 0; g < kGroupCount; ++g) {
    _chosen[g] = ui.image(_palette, frameNames[g], {0, 0}, {1, 1}, {}, kChosenFrame).rectTransform();
  }
  for (int i = 0; i < kBrickKindCount; ++i) {
    // Two columns, filled left to right and then downward: White, number 5, is column 1 of row 2,
    // at x = 12 + 84 = 96 and y = 568 - 76 = 492.
    const Vec2 at{12.f + static_cast<float>(i % 2) * 84, 568.f - static_cast<float>(i / 2) * 38};
    _kinds[i] = &keep(ui.pictureButton(_palette, kKindNames[i], at, {76, 32}, spriteOf(static_cast<BrickKind>(i)),
                                       white, "pickKind", i));
  }
  ui.text(_palette, "Motion Header", {10, 418}, {164, 24}, "Motion", 17);
  for (int i = 0; i < kMotionCount; ++i) {
    const Vec2 at{10.f + static_cast<float>(i % 2) * 84, 384.f - static_cast<float>(i / 2) * 36};
    _motions[i] = &keep(ui.button(_palette, kMotionNames[i], at, {80, 32}, kMotionCaptions[i], "pickMotion", i));
  }
  _speedDown = &keep(ui.button(_palette, "Speed Down", {10, 310}, {32, 32}, "-", "speedDown"));
  _speed = &ui.text(_palette, "Speed", {44, 310}, {96, 32}, "-", 16);
  _speedUp = &keep(ui.button(_palette, "Speed Up", {142, 310}, {32, 32}, "+", "speedUp"));
  ui.text(_palette, "Pickup Header", {10, 276}, {164, 24}, "Pickup", 17);
  for (int i = 0; i < kPickupCount; ++i) {
    // Three to a row here: number 4 is column 1 of row 1, at x = 66 and y = 182.
    const Vec2 at{10.f + static_cast<float>(i % 3) * 56, 228.f - static_cast<float>(i / 3) * 46};
    // Number 0 is Pickup::None, which has an empty sprite path, so it gets a text button instead
    // of a picture.
    _pickups[i] = &keep(i == 0 ? ui.button(_palette, kPickupNames[i], at, {52, 42}, "None", "pickPickup", i)
                               : ui.pictureButton(_palette, kPickupNames[i], at, {52, 42},
                                                  spriteOf(static_cast<Pickup>(i)), white, "pickPickup", i));
  }
  ui.text(_palette, "Tools Header", {10, 148}, {164, 24}, "Tools", 17);
  for (int i = 0; i < 3; ++i) {
    _tools[i] = &keep(ui.button(_palette, kToolNames[i], {10.f + static_cast<float>(i) * 56, 110}, {52, 34},
                                kToolNames[i], "pickTool", i));
  }
  _mirror = &keep(ui.button(_palette, "Mirror", {10, 70}, {52, 34}, "Mirror", "toggleMirror"));
  _undo = &keep(ui.button(_palette, "Undo", {66, 70}, {52, 34}, "Undo", "undo"));
  _redo = &keep(ui.button(_palette, "Redo", {122, 70}, {52, 34}, "Redo", "redo"));
  Text& hint = ui.text(_palette, "Hint", {10, 10}, {164, 54}, "Drag to draw a row.\nRight button erases.", 12,
                       Text::Alignment::MiddleCenter, EditorUi::kDim);
  hint.setBestFit(false);

  // The side panel.
  _side = &ui.element(&root, "Side Panel", {0, 0}, kSideSize);
  ui.image(_side, "Panel", {0, 0}, kSideSize, "ui/panel", white, true);
  _header = &ui.text(_side, "Header", {10, 606}, {244, 24}, "Level", 17);
  ui.text(_side, "Name Label", {12, 578}, {240, 20}, "Name", 13, Text::Alignment::MiddleLeft, EditorUi::kDim);
  // Has no picture, only a coloured box, which `show` recolours while the name is being typed. The
  // description's button works the same way.
  _nameButton = &keep(ui.pictureButton(_side, "Name", {10, 542}, {244, 34}, {}, kBox, "editName"));
  // A child of the button, so its position counts from the button's corner and not the panel's.
  _name = &ui.text(_nameButton->rectTransform(), "Text", {8, 2}, {228, 30}, "", 15, Text::Alignment::MiddleLeft);
  ui.text(_side, "Description Label", {12, 516}, {240, 20}, "Description", 13, Text::Alignment::MiddleLeft,
          EditorUi::kDim);
  _descriptionButton = &keep(ui.pictureButton(_side, "Description", {10, 444}, {244, 70}, {}, kBox, "editDescription"));
  _description =
      &ui.text(_descriptionButton->rectTransform(), "Text", {8, 4}, {228, 62}, "", 13, Text::Alignment::UpperLeft);
  _description->setWrap(true);  // shrinks to fit its box, line breaks and all
  // One line per number setting. `value` points at the member that will hold the number's text, so
  // the loop can fill in `_target`, `_hardLimit` and `_softLimit` for `show` to write to later.
  struct Row {
    const char* label;
    const char* name;
    const char* down;
    const char* up;
    Text** value;
  };
  const Row rows[] = {{"Target score", "Target", "targetDown", "targetUp", &_target},
                      {"Pickups out at once", "Hard Limit", "hardLimitDown", "hardLimitUp", &_hardLimit},
                      {"Bricks per pickup", "Soft Limit", "softLimitDown", "softLimitUp", &_softLimit}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Each row is 36 units below the last: 402, 366, 330.
    const float y = 402.f - static_cast<float>(i) * 36;
    const std::string name = rows[i].name;
    ui.text(_side, name + " Label", {12, y}, {112, 32}, rows[i].label, 13, Text::Alignment::MiddleLeft, EditorUi::kDim);
    keep(ui.button(_side, name + " Down", {126, y}, {32, 32}, "-", rows[i].down));
    *rows[i].value = &ui.text(_side, name, {158, y}, {64, 32}, "", 15);
    keep(ui.button(_side, name + " Up", {222, y}, {32, 32}, "+", rows[i].up));
  }
  _problemsHeader =
      &ui.text(_side, "Problems Header", {12, 302}, {240, 22}, "Problems", 15, Text::Alignment::MiddleLeft);
  // Made before the problem text so that it is drawn behind it.
  ui.image(_side, "Problems Box", {10, 150}, {244, 150}, {}, kBox);
  _problems = &ui.text(_side, "Problems", {16, 154}, {232, 142}, "", 12, Text::Alignment::UpperLeft, kProblem);
  // The list keeps its letter size however long it gets, and wraps at the box's width instead.
  _problems->setBestFit(false);
  _problems->setWrap(true);
  _file = &ui.text(_side, "File", {12, 124}, {240, 22}, "", 12, Text::Alignment::MiddleLeft, EditorUi::kDim);
  _status = &ui.text(_side, "Status", {12, 92}, {240, 32}, "", 13, Text::Alignment::MiddleLeft);
  _status->setWrap(true);
  keep(ui.button(_side, "New", {10, 50}, {78, 40}, "New", "newLevel"));
  keep(ui.button(_side, "Open", {93, 50}, {78, 40}, "Open", "showOpen"));
  keep(ui.button(_side, "Save", {176, 50}, {78, 40}, "Save", "save"));
  keep(ui.button(_side, "Play", {10, 8}, {160, 40}, "Play (F5)", "testPlay", {}, "ui/icon_play"));
  keep(ui.button(_side, "Menu", {176, 8}, {78, 40}, "", "backToMenu", {}, "ui/icon_home"));

  // The open dialog, over everything.
  _dialog = &ui.element(&root, "Open Dialog", {0, 0}, {0, 0});
  // With a size of zero, the anchors alone set its extent, so the dialog follows the root's size.
  _dialog->setAnchorMax({1, 1});
  Image& dim = ui.image(_dialog, "Dim", {0, 0}, {0, 0}, {}, {0, 0, 0, 0.6f});
  dim.setRaycastTarget(true);  // the field and panels beneath take no clicks
  dim.rectTransform()->stretchToParent();
  RectTransform& panel = ui.element(_dialog, "Panel", {0, 0}, {440, 480});
  // Anchors and pivot all at the middle keep the panel centred on a canvas of any size.
  panel.setAnchorMin({0.5f, 0.5f});
  panel.setAnchorMax({0.5f, 0.5f});
  panel.setPivot({0.5f, 0.5f});
  ui.image(&panel, "Back", {0, 0}, {440, 480}, "ui/panel", white, true);
  _openTitle = &ui.text(&panel, "Title", {20, 436}, {400, 32}, "Open a level", 18);
  for (int i = 0; i < kOpenSlots; ++i) {
    _slots[i] = &ui.button(&panel, "Slot " + std::to_string(i + 1), {20, 384.f - static_cast<float>(i) * 44}, {400, 40},
                           " ", "openSlot", i);
    // Relies on `ui.button` adding the caption as the last child; `showOpen` writes the file names
    // into these labels.
    _slotLabels[i] = _slots[i]->gameObject().transform().children().back()->gameObject().getComponent<Text>();
  }
  ui.button(&panel, "Previous", {20, 12}, {60, 40}, "", "openPage", -1, "ui/icon_prev");
  ui.button(&panel, "Next", {88, 12}, {60, 40}, "", "openPage", 1, "ui/icon_next");
  ui.button(&panel, "Close", {300, 12}, {120, 40}, "Close", "closeOpen");
  // Starts hidden; this active flag is also what `openShown` reports.
  _dialog->gameObject().setActive(false);
}

// Places both panels for the canvas size and returns the rectangle left for the field, in canvas
// units. `fieldAspect` is width over height; it is a divisor in the upright layout, so it must not
// be zero.
Rect EditorPanels::place(Vec2 canvas, float fieldAspect) {
  // A nearly square canvas counts as upright: 1000 by 900 would need a width of 1035 to be
  // landscape, while 1280 by 720 needs only 828.
  const bool landscape = canvas.x >= canvas.y * 1.15f;
  const float both = kPaletteSize.x + kSideSize.x + kGap;
  if (landscape) {
    // Only the height decides the scale here, and the panels are not enlarged beyond their built
    // size. The side panel takes the same scale and bottom edge as the palette.
    const float scale = std::clamp((canvas.y - 2 * kGap) / kPaletteSize.y, 0.3f, 1.f);
    _palette->setScale({scale, scale});
    _side->setScale({scale, scale});
    const float height = kPaletteSize.y * scale;
    const float bottom = (canvas.y - height) / 2;
    _palette->setAnchoredPosition({kGap, bottom});
    _side->setAnchoredPosition({canvas.x - kGap - kSideSize.x * scale, bottom});
    // Two gaps on each side: one between the canvas edge and the panel, one between the panel and
    // the field.
    const float left = kGap * 2 + kPaletteSize.x * scale;
    const float right = canvas.x - kGap * 2 - kSideSize.x * scale;
    return {left, kGap, right - left, canvas.y - 2 * kGap};
  }
  // Upright: the field across the top, the panels side by side under it,
  // as large as the width and what the field leaves allow.
  const float fieldHeight = (canvas.x - 2 * kGap) / fieldAspect;
  // The three gaps lie above the field, between field and panels, and below the panels. The
  // smaller ratio wins, so both width and height fit unless the 0.3 floor applies.
  const float scale = std::clamp(
      std::min((canvas.x - 2 * kGap) / both, (canvas.y - fieldHeight - 3 * kGap) / kPaletteSize.y), 0.3f, 1.5f);
  _palette->setScale({scale, scale});
  _side->setScale({scale, scale});
  const float left = (canvas.x - both * scale) / 2;
  const float top = canvas.y - kGap - fieldHeight - kGap;
  // When the floor leaves the panels taller than the space under the field, their bottom edge
  // stays one gap above the canvas edge.
  const float bottom = std::max(kGap, top - kPaletteSize.y * scale);
  _palette->setAnchoredPosition({left, bottom});
  // The gap is scaled along with the panels, because `both` already counts it in the unscaled
  // width used for centring.
  _side->setAnchoredPosition({left + (kPaletteSize.x + kGap) * scale, bottom});
  return {kGap, canvas.y - kGap - fieldHeight, canvas.x - 2 * kGap, fieldHeight};
}

// Rewrites each changing widget from the session on every call and keeps no copy of what it showed
// before. `s.session` is dereferenced at once, so it must be set.
void EditorPanels::show(const Shown& s) {
  EditorSession& session = *s.session;
  const EditorBrick& brick = session.brush().brick;
  frame(_chosen[kKinds], _kinds[static_cast<size_t>(brick.kind)]);
  frame(_chosen[kMotions], _motions[static_cast<size_t>(brick.motion)]);
  frame(_chosen[kPickups], _pickups[static_cast<size_t>(brick.pickup)]);
  frame(_chosen[kTools], _tools[static_cast<size_t>(session.tool)]);
  const EditorModel& model = session.model();
  // A null button hides the frame, which is how mirror mode shows as off.
  frame(_chosen[kMirror], model.mirror() ? _mirror : nullptr);
  _undo->setInteractable(model.canUndo());
  _redo->setInteractable(model.canRedo());
  // A still brick has no use for a speed, so both buttons are disabled and the text is a dash.
  _speedDown->setInteractable(brick.motion != Motion::Still);
  _speedUp->setInteractable(brick.motion != Motion::Still);
  _speed->setText(speedText(brick));

  const EditorLevel& level = model.level();
  // The underscore marks where typing goes on; it is added to the displayed text only, not to the
  // level's name.
  _name->setText(level.name + (s.typingName ? "_" : ""));
  _description->setText(level.description + (s.typingDescription ? "_" : ""));
  _nameButton->targetGraphic()->setColor(s.typingName ? kTypingBox : kBox);
  _descriptionButton->targetGraphic()->setColor(s.typingDescription ? kTypingBox : kBox);
  size_t steel = 0;
  // Steel bricks are counted apart: 40 bricks with 6 of steel read "Level: 34 bricks, 6 steel".
  for (const auto& [cell, placed] : level.bricks) steel += placed.kind == BrickKind::Steel ? 1 : 0;
  _header->setText("Level: " + std::to_string(level.bricks.size() - steel) + " bricks, " + std::to_string(steel) +
                   " steel");
  _target->setText(std::to_string(level.targetScore));
  _hardLimit->setText(std::to_string(level.powerupsHardLimit));
  _softLimit->setText(std::to_string(level.powerupsSoftLimit));

  std::string problems;
  for (const std::string& p : s.problems) problems += "- " + p + "\n";
  _problems->setText(problems.empty() ? "None: the level can be saved and played." : problems);
  _problems->setColor(problems.empty() ? kGood : kProblem);
  // The count appears only when there is something to count, as in "Problems (2)".
  _problemsHeader->setText(s.problems.empty() ? "Problems" : "Problems (" + std::to_string(s.problems.size()) + ")");
  const std::string& file = session.file();
  // Shows the file name without its folders; an empty path means the level has no file yet.
  _file->setText(file.empty() ? "Not saved yet" : std::filesystem::path(file).filename().string());
  _status->setText(s.status);
}

void EditorPanels::showOpen(const std::vector<std::string>& files, int page) {
  _dialog->gameObject().setActive(true);
  // Pages count from 0 and must not be negative, since the cast to size_t would turn -1 into a
  // huge index.
  const size_t first = static_cast<size_t>(page) * kOpenSlots;
  for (size_t i = 0; i < kOpenSlots; ++i) {
    // Slots past the end of the list are hidden, so the last page may be short and an empty list
    // shows none.
    const bool used = first + i < files.size();
    _slots[i]->gameObject().setActive(used);
    // The stem drops folders and extension: "levels/first.json" becomes "first".
    if (used) _slotLabels[i]->setText(std::filesystem::path(files[first + i]).stem().string());
  }
  _openTitle->setText(files.empty() ? "No saved levels yet" : "Open a level");
}

void EditorPanels::hideOpen() { _dialog->gameObject().setActive(false); }

// Gives the box in canvas units, the same units `EditorKeyboard::place` takes for the field being
// edited.
Rect EditorPanels::textBox(bool description) const {
  return (description ? _descriptionButton : _nameButton)->rectTransform()->canvasRect();
}

bool EditorPanels::openShown() const { return _dialog->gameObject().activeSelf(); }

}  // namespace bb
