/*
 * Runs the editor's scene: it builds the canvas, lays it out for the screen and turns button
 * presses into changes of the session. Buttons reach the methods by the names given in describe().
 * An edit goes to the session's model or brush, then through changed(), which checks the level and
 * keeps its draft, and on to refresh(), which hands the panels and the field what to show. The
 * drawing, brush, tool and file live in the session and outlast the scene; the selection, status
 * and cursor belong to this object.
 */
#include "editor/LevelEditor.h"

#include <algorithm>
#include <filesystem>

#include "editor/EditorSession.h"
#include "editor/EditorUi.h"
#include "editor/LevelFileText.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bb {
namespace {

constexpr int32_t kTargetStep = 100;
constexpr int32_t kMaxTarget = 100'000;
constexpr int32_t kMaxHardLimit = 20;
constexpr int32_t kMaxSoftLimit = 50;
// Steps and limits for stepSpeed(). The limits hold in both directions, so a slide runs from -12
// to 12 and a spin from -360 to 360.
constexpr float kSlideStep = 0.5f, kMaxSlide = 12;
constexpr float kSpinStep = 10, kMaxSpin = 360;

}  // namespace

// The method strings are what buttons carry as their click action, so a method renamed here must
// be renamed where its button is built too.
void LevelEditor::describe(ClassBuilder<LevelEditor>& c) {
  c.field("_fieldOrigin", &LevelEditor::_fieldOrigin)
      .field("_pixelsPerUnit", &LevelEditor::_pixelsPerUnit)
      .field("_levelText", &LevelEditor::_levelText)
      .field("_problems", &LevelEditor::_problems)
      .field("_status", &LevelEditor::_status)
      .field("_file", &LevelEditor::_file)
      .field("_cursorMode", &LevelEditor::_cursorMode)
      .field("_cursor", &LevelEditor::_cursor)
      .method("pickKind", &LevelEditor::pickKind)
      .method("pickMotion", &LevelEditor::pickMotion)
      .method("pickPickup", &LevelEditor::pickPickup)
      .method("speedDown", &LevelEditor::speedDown)
      .method("speedUp", &LevelEditor::speedUp)
      .method("pickTool", &LevelEditor::pickTool)
      .method("toggleMirror", &LevelEditor::toggleMirror)
      .method("undo", &LevelEditor::undo)
      .method("redo", &LevelEditor::redo)
      .method("editName", &LevelEditor::editName)
      .method("editDescription", &LevelEditor::editDescription)
      .method("keyboardKey", &LevelEditor::keyboardKey)
      .method("targetDown", &LevelEditor::targetDown)
      .method("targetUp", &LevelEditor::targetUp)
      .method("hardLimitDown", &LevelEditor::hardLimitDown)
      .method("hardLimitUp", &LevelEditor::hardLimitUp)
      .method("softLimitDown", &LevelEditor::softLimitDown)
      .method("softLimitUp", &LevelEditor::softLimitUp)
      .method("newLevel", &LevelEditor::newLevel)
      .method("showOpen", &LevelEditor::showOpen)
      .method("openSlot", &LevelEditor::openSlot)
      .method("openPage", &LevelEditor::openPage)
      .method("closeOpen", &LevelEditor::closeOpen)
      .method("save", &LevelEditor::save)
      .method("testPlay", &LevelEditor::testPlay)
      .method("backToMenu", &LevelEditor::backToMenu)
      .method("fieldPressed", &LevelEditor::fieldPressed);
}

void LevelEditor::onCreate() {
  _session = EditorSession::current();
  // Leaving here keeps _built unset and _canvas, the panels and the field unbuilt, which is why
  // the other entry points begin by asking ready().
  if (!_session || !services().assets) {
    logProblem("LevelEditor: this run has no level editor session; the editor shows nothing");
    return;
  }
  GameObject& root = scene().createObject("Editor Canvas");
  auto& rect = root.addComponent<RectTransform>();
  _canvas = &root.addComponent<Canvas>();
  EditorUi& ui = _ui.emplace(scene(), *services().assets, gameObject());
  _field.build(ui, rect);
  _panels.build(ui, rect);
  _keyboard.build(ui, rect);  // over the panels
  // Called once the whole tree stands, so that all its components start together.
  EditorUi::live(rect);
  _built = true;
}

void LevelEditor::onStart() {
  if (!ready()) return;
  // The flag is in the session, so a scene made anew after a test-play keeps the current drawing
  // instead of opening the start file or a draft again.
  if (!_session->startFileTried) {
    _session->startFileTried = true;
    // A file named on the command line brings back its own draft only;
    // else the editor opens on whichever drawing was left last.
    std::string error;
    const std::string& file = _session->startFile;
    if (!file.empty() && std::filesystem::exists(file)) {
      openFile(file);
    } else if (!file.empty()) {
      // A new level, saved where the command line said.
      _session->setFile(file);
      say("A new level, to be saved as " + std::filesystem::path(file).filename().string());
      // restoreDraft() takes error by reference, so it sees what takeDraft() wrote there while the
      // arguments were evaluated.
      if (restoreDraft(_session->takeDraft(file, error), error))
        _status = "Your unsaved drawing is back, as you left it";
    } else if (restoreDraft(_session->takeLatestDraft(error), error)) {
      _status = "Your unsaved drawing is back, as you left it";
    }
  }
  // Comes after the draft messages, so news of the test-play replaces them. Only the first line of
  // a failure fits the status.
  if (const auto& back = scene().returnedFrom(); back && !back->failure.empty()) {
    _status = "The level could not be played: " + back->failure.substr(0, back->failure.find('\n'));
  } else if (back) {
    _status = "Back from playing it";
  }
  // Fills in the problems, level text and file for the first time, and shows the status set above.
  changed();
}

void LevelEditor::onFrame() {
  if (!ready()) return;
  const Screen screen = services().screen;
  // Layout is done again only when the screen's size changes.
  if (screen.width != _laidOutFor.width || screen.height != _laidOutFor.height) {
    _laidOutFor = screen;
    if (Canvas* canvas = _canvas) {
      // The panels go first, since they return the rectangle left for the field; the field's scale
      // and rectangle are read only after it is placed.
      _field.place(_panels.place(canvas->size(), EditorFieldView::kWorld.w / EditorFieldView::kWorld.h));
      // The world's field (walls, backdrop, paddle) under the drawing,
      // world unit for world unit.
      const float f = canvas->scaleFactor();
      const Rect r = _field.canvasRect();
      const float pixels = _field.scale() * f;
      // Canvas y grows upward and this point's y grows downward from the top of the screen, hence
      // the subtraction.
      const Vec2 centre{(r.x + r.w / 2) * f, canvas->screenHeight() - (r.y + r.h / 2) * f};
      _pixelsPerUnit = pixels;
      _fieldOrigin = centre;
      if (Camera* camera = Camera::main(scene())) {
        // The orthographic size is half the view's height in world units: 720 pixels at 40 per
        // unit give 9.
        camera->setOrthographicSize(static_cast<float>(screen.height) / (2 * pixels));
        const Vec3 at = camera->transform().position();
        // The camera moves opposite to the field's offset, so the world's origin lands on the
        // field's centre. With a 1280-wide screen, a centre at x 800 and 40 pixels per unit, the
        // camera goes to x -4.
        camera->transform().setPosition({-(centre.x - static_cast<float>(screen.width) / 2) / pixels,
                                         -(static_cast<float>(screen.height) / 2 - centre.y) / pixels, at.z});
      }
    }
    refresh();
  }
  keyboard();
  pointer();
}

bool LevelEditor::restoreDraft(std::optional<EditorDraft> draft, const std::string& error) {
  // A draft that failed to load is reported here, so callers only set a message of their own on
  // true.
  if (!error.empty()) {
    say("The unsaved drawing could not be read and was set aside: " + error);
    return false;
  }
  if (!draft) return false;
  // Back as it was left, still unsaved: against its file as saved, or a new level.
  EditorLevel saved;
  if (!draft->file.empty()) {
    std::string unreadable;
    // If the file can't be read, saved stays a blank level and the draft is compared with that.
    if (std::optional<EditorLevel> onDisk = _session->files().open(draft->file, unreadable)) saved = std::move(*onDisk);
  }
  // The order matters: the saved level goes in first and is marked as saved, then the draft
  // replaces it. Marking after the draft would make unsaved() false, and the next keepDraft()
  // would clear the draft.
  _session->model().reset(std::move(saved));
  _session->markSaved();
  _session->model().reset(std::move(draft->level));
  _session->setFile(draft->file);
  return true;
}

void LevelEditor::say(std::string message) {
  _status = std::move(message);
  refresh();
}

// Call after anything that may alter the level. It derives the problems, text and draft anew, then
// redraws.
void LevelEditor::changed() {
  if (!ready()) return;
  const EditorLevel& level = _session->model().level();
  _problems.clear();
  _problemCells.clear();
  for (const LevelProblem& p : _session->files().check(level)) {
    _problems.push_back(p.text);
    // Some problems concern no single cell, so this list can be shorter than _problems.
    if (p.cell) _problemCells.push_back(*p.cell);
  }
  _levelText = levelFileText(level);
  _file = _session->file();
  _session->keepDraft();
  // An edit or undo may have removed the picked brick. changeSelected() looks it up with at(), so
  // a stale cell must not remain.
  if (_selected && !level.bricks.contains(*_selected)) _selected.reset();
  refresh();
}

// Only shows the present state; it neither checks the level nor keeps a draft, so it suits changes
// of tool, status or hover.
void LevelEditor::refresh() {
  if (!ready()) return;
  EditorPanels::Shown panels;
  panels.session = _session;
  panels.problems = _problems;
  panels.status = _status;
  panels.typingName = _typing == TypingInto::Name;
  panels.typingDescription = _typing == TypingInto::Description;
  _panels.show(panels);
  showKeyboard();

  EditorFieldView::Shown field;
  field.level = &_session->model().level();
  field.selected = _session->tool == EditorTool::Select ? _selected : std::nullopt;
  field.problems = _problemCells;
  // The cursor holds column in x and row in y, while Cell takes the row first: x 3, y 7 becomes
  // Cell{7, 3}.
  if (_cursorMode) field.cursor = Cell{static_cast<int>(_cursor.y), static_cast<int>(_cursor.x)};
  field.hover = _hover;
  _field.show(field);
}

void LevelEditor::pickKind(int32_t kind) {
  // The number comes from a button's argument and is cast to an enum and used as an index, so it
  // is checked first.
  if (!ready() || kind < 0 || kind >= kBrickKindCount) return;
  _session->brush().brick.kind = static_cast<BrickKind>(kind);
  changeSelected([kind](EditorBrick& b) { b.kind = static_cast<BrickKind>(kind); });
}

void LevelEditor::pickMotion(int32_t motion) {
  if (!ready() || motion < 0 || motion >= kMotionCount) return;
  Brush& brush = _session->brush();
  brush.brick.motion = static_cast<Motion>(motion);
  // Brings back the speed last used with this motion, so the brush never carries a slide's speed
  // into a spin.
  brush.brick.speed = brush.speeds[motion];
  changeSelected([&brush](EditorBrick& b) {
    b.motion = brush.brick.motion;
    b.speed = brush.brick.speed;
  });
}

void LevelEditor::pickPickup(int32_t pickup) {
  if (!ready() || pickup < 0 || pickup >= kPickupCount) return;
  _session->brush().brick.pickup = static_cast<Pickup>(pickup);
  changeSelected([pickup](EditorBrick& b) { b.pickup = static_cast<Pickup>(pickup); });
}

void LevelEditor::stepSpeed(int direction) {
  if (!ready()) return;
  Brush& brush = _session->brush();
  const Motion motion = brush.brick.motion;
  if (motion == Motion::Still) return;
  const float step = motion == Motion::Spins ? kSpinStep : kSlideStep;
  const float most = motion == Motion::Spins ? kMaxSpin : kMaxSlide;
  // A result within half a step of zero skips to one full step in the direction pressed. A slide
  // at 0.5 stepped down gives 0, which becomes -0.5; at 0.7 it gives 0.2, which also becomes -0.5.
  float speed = brush.brick.speed + static_cast<float>(direction) * step;
  // Through zero to the other way round: a mover that stands still is no mover.
  if (std::abs(speed) < step / 2) speed = static_cast<float>(direction) * step;
  speed = std::clamp(speed, -most, most);
  brush.brick.speed = speed;
  brush.speeds[static_cast<size_t>(motion)] = speed;
  changeSelected([motion, speed](EditorBrick& b) {
    // The brush and the picked brick can differ in motion, for instance after an undo, which
    // leaves the brush alone. A spin's speed must not land on a sliding brick.
    if (b.motion == motion) b.speed = speed;
  });
}

// A given cell must hold a brick. Null only clears the selection and leaves the brush as it was.
// The caller has to redraw.
void LevelEditor::select(std::optional<Cell> cell) {
  _selected = cell;
  if (!cell) return;
  // The palette shows the picked brick, and draws more like it.
  Brush& brush = _session->brush();
  brush.brick = _session->model().level().bricks.at(*cell);
  brush.speeds[static_cast<size_t>(brush.brick.motion)] = brush.brick.speed;
}

void LevelEditor::changeSelected(const std::function<void(EditorBrick&)>& change) {
  // With the select tool, the palette edits the picked brick as well as the brush.
  if (_session->tool == EditorTool::Select && _selected) {
    // Works on a copy and hands it to the model, so the level is altered only through the model.
    EditorBrick brick = _session->model().level().bricks.at(*_selected);
    change(brick);
    _session->model().change(*_selected, brick);
  }
  // Runs even when no brick is picked, because the palette must show the new brush.
  changed();
}

void LevelEditor::stepSetting(Setting setting, int direction) {
  if (!ready()) return;
  // Clamping keeps each value in range: a target of 99,950 stepped up stops at 100,000. The soft
  // limit goes no lower than 1, while the other two may reach 0.
  _session->model().edit([&](EditorLevel& level) {
    switch (setting) {
      case Setting::Target:
        level.targetScore = std::clamp(level.targetScore + direction * kTargetStep, 0, kMaxTarget);
        break;
      case Setting::HardLimit:
        level.powerupsHardLimit = std::clamp(level.powerupsHardLimit + direction, 0, kMaxHardLimit);
        break;
      case Setting::SoftLimit:
        level.powerupsSoftLimit = std::clamp(level.powerupsSoftLimit + direction, 1, kMaxSoftLimit);
        break;
    }
  });
  changed();
}

void LevelEditor::pickTool(int32_t tool) {
  // Select is taken as the last tool; one added after it would be refused until this bound
  // changes.
  if (!ready() || tool < 0 || tool > static_cast<int32_t>(EditorTool::Select)) return;
  _session->tool = static_cast<EditorTool>(tool);
  // Only the select tool works on a picked brick, so choosing another tool drops it.
  if (_session->tool != EditorTool::Select) _selected.reset();
  refresh();
}

void LevelEditor::toggleMirror() {
  if (!ready()) return;
  _session->model().setMirror(!_session->model().mirror());
  say(_session->model().mirror() ? "Mirror on: both halves are drawn alike" : "Mirror off");
}

void LevelEditor::undo() {
  if (!ready()) return;
  // With nothing to undo, the checks and the draft are left as they are.
  if (_session->model().undo()) changed();
}

void LevelEditor::redo() {
  if (!ready()) return;
  if (_session->model().redo()) changed();
}

}  // namespace bb
