/*
 * Builds the editor's drawing area out of UI elements and refreshes them from a level. build() has
 * to run first, as it creates what the other methods move. place() sets the scale and rectangle
 * that put() and worldOf() convert with, but moves only the field and its lines, so show() must
 * follow it to bring bricks and marks along. show() takes the complete state each time and reuses
 * views from earlier calls, hiding the surplus.
 */
#include "editor/EditorFieldView.h"

#include <algorithm>

#include "editor/EditorUi.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/FieldRules.h"

namespace bb {
namespace {

constexpr Color kHalfLine{1, 1, 1, 0.07f};
constexpr Color kWholeLine{1, 1, 1, 0.16f};
constexpr Color kLowest{1, 0.55f, 0.2f, 0.8f};
constexpr Color kProblemMark{1, 0.2f, 0.15f, 1};
constexpr Color kSelectionMark{1, 0.8f, 0.25f, 1};
constexpr Color kCursorMark{1, 1, 1, 1};
constexpr Color kHoverMark{0.6f, 0.85f, 1, 0.6f};
constexpr float kBorder = 2.5f;  // canvas units
constexpr float kLine = 0.05f;   // world units

// Every brick edge the grid allows: a whole brick covers two cells each way.
constexpr float kGridLeft = -grid::kCellWidth * (grid::kColumns / 2 + 1);
constexpr float kGridTop = grid::kTopRowY + grid::kCellHeight;
// Cells are brick centres, and a brick reaches one cell past its centre on both sides, so n
// columns have n + 2 edges. With 5 columns the lines run from -3 to 3 cell widths, which is 7
// lines.
constexpr int kColumnLines = grid::kColumns + 2;
constexpr int kRowLines = grid::kRows + 2;

// Which way a mover starts: an arrow, or the turn of a spinner.
const char* motionMark(const EditorBrick& b) {
  // A speed of 0 takes the positive mark, so a sideways brick at rest points right. For a spinner,
  // positive means anticlockwise.
  switch (b.motion) {
    case Motion::Sideways:
      return b.speed < 0 ? "\u2190" : "\u2192";
    case Motion::UpDown:
      return b.speed < 0 ? "\u2193" : "\u2191";
    case Motion::Spins:
      return b.speed < 0 ? "\u21bb" : "\u21ba";
    case Motion::Still:
      break;
  }
  return "";
}

}  // namespace

void EditorFieldView::build(EditorUi& ui, RectTransform& root) {
  _ui = &ui;
  _button = &ui.pictureButton(&root, "Field", {0, 0}, {kWorld.w, kWorld.h}, {}, {0, 0, 0, 0}, "fieldPressed");
  _field = _button->rectTransform();
  // A keyboard player starts on the field: Return puts the cursor on the grid.
  _button->setDefaultFocus(true);
  // A press on the field draws; it never tints the field.
  _button->setHighlightedColor({1, 1, 1, 1});
  _button->setPressedColor({1, 1, 1, 1});
  // Brighter lines are two cells apart, the size of a whole brick. Columns begin with a faint line
  // and rows with a bright one, hence the different remainders.
  for (int i = 0; i < kColumnLines; ++i) {
    _columnLines.push_back(&ui.image(_field, "Column Line", {0, 0}, {1, 1}, {}, i % 2 == 1 ? kWholeLine : kHalfLine));
  }
  for (int i = 0; i < kRowLines; ++i) {
    _rowLines.push_back(&ui.image(_field, "Row Line", {0, 0}, {1, 1}, {}, i % 2 == 0 ? kWholeLine : kHalfLine));
  }
  _lowestLine = &ui.image(_field, "Lowest Line", {0, 0}, {1, 1}, {}, kLowest);
  _bricksLayer = &ui.element(_field, "Bricks", {0, 0}, {0, 0});
  _bricksLayer->stretchToParent();
  _selection = &mark("Selection", kSelectionMark);
  _cursor = &mark("Cursor", kCursorMark);
  _hover = &mark("Hover", kHoverMark);
}

void EditorFieldView::place(Rect area) {
  // The smaller ratio lets the whole field fit: an area of 696 by 500 gives min(20, 25) = 20, a
  // field of 696 by 400 and 50 units free above and below. The lower limit keeps worldOf() from
  // dividing by zero when the area is empty.
  _scale = std::max(0.01f, std::min(area.w / kWorld.w, area.h / kWorld.h));
  const Vec2 size{kWorld.w * _scale, kWorld.h * _scale};
  _rect = {area.x + (area.w - size.x) / 2, area.y + (area.h - size.y) / 2, size.x, size.y};
  _field->setAnchoredPosition({_rect.x, _rect.y});
  _field->setSizeDelta(size);
  // One gap fewer than there are lines.
  const float gridHeight = grid::kCellHeight * (kRowLines - 1);
  const float gridWidth = grid::kCellWidth * (kColumnLines - 1);
  for (int i = 0; i < kColumnLines; ++i) {
    const float x = kGridLeft + static_cast<float>(i) * grid::kCellWidth;
    put(*_columnLines[i]->rectTransform(), {x, kGridTop - gridHeight / 2}, {kLine, gridHeight});
  }
  for (int i = 0; i < kRowLines; ++i) {
    const float y = kGridTop - static_cast<float>(i) * grid::kCellHeight;
    put(*_rowLines[i]->rectTransform(), {0, y}, {gridWidth, kLine});
  }
  put(*_lowestLine->rectTransform(), {0, field::kLowestBrickY}, {2 * field::kWallX, kLine * 2});
}

// Turns a world centre and size into a lower left corner and size in canvas units, relative to the
// field, so the element's parent must share the field's origin. At scale 20, a 2 by 1 element
// centred on (0, 0) lands at (328, 190) and measures 40 by 20.
void EditorFieldView::put(RectTransform& element, Vec2 worldCentre, Vec2 worldSize) const {
  element.setAnchoredPosition(
      {(worldCentre.x - worldSize.x / 2 - kWorld.x) * _scale, (worldCentre.y - worldSize.y / 2 - kWorld.y) * _scale});
  element.setSizeDelta({worldSize.x * _scale, worldSize.y * _scale});
}

// The inverse of the placing, but from whole-canvas coordinates, hence the field's own corner is
// taken off first. Points outside the field give world points outside kWorld.
Vec2 EditorFieldView::worldOf(Vec2 canvas) const {
  return {kWorld.x + (canvas.x - _rect.x) / _scale, kWorld.y + (canvas.y - _rect.y) / _scale};
}

RectTransform& EditorFieldView::mark(const char* name, Color color) {
  RectTransform& frame = _ui->element(_field, name, {0, 0}, {1, 1});
  _ui->image(&frame, "Fill", {0, 0}, {0, 0}, {}, {color.r, color.g, color.b, 0.25f}).rectTransform()->stretchToParent();
  // Each edge stretches along one side of the frame.
  const struct {
    Vec2 min, max, size;
  } edges[] = {{{0, 1}, {1, 1}, {0, kBorder}},
               {{0, 0}, {1, 0}, {0, kBorder}},
               {{0, 0}, {0, 1}, {kBorder, 0}},
               {{1, 0}, {1, 1}, {kBorder, 0}}};
  for (const auto& e : edges) {
    RectTransform& edge = *_ui->image(&frame, "Edge", {0, 0}, e.size, {}, color).rectTransform();
    edge.setAnchorMin(e.min);
    edge.setAnchorMax(e.max);
    // The pivot sits on the side the edge is anchored to, so the border grows inward and the frame
    // never exceeds the brick's outline.
    edge.setPivot(e.min);
  }
  return frame;
}

EditorFieldView::BrickView& EditorFieldView::brickView(size_t index) {
  // The pool only grows. Growing may move the vector's contents, so a returned reference holds
  // only until the next call with a larger index.
  while (_bricks.size() <= index) {
    BrickView view;
    view.brick = &_ui->image(_bricksLayer, "Brick", {0, 0}, {1, 1}, "bricks/green", {1, 1, 1, 1});
    RectTransform* rect = view.brick->rectTransform();
    view.pickup = &_ui->image(rect, "Pickup", {0, 0}, {1, 1}, "pickups/bomb", {1, 1, 1, 1});
    view.pickup->setPreserveAspect(true);
    view.motion = &_ui->text(rect, "Motion", {0, 0}, {1, 1}, "", 16, Text::Alignment::MiddleCenter);
    view.motion->setShadow(true);
    EditorUi::live(*rect);
    _bricks.push_back(view);
  }
  return _bricks[index];
}

void EditorFieldView::show(const Shown& s) {
  size_t n = 0;
  Assets& assets = _ui->assets();
  for (const auto& [cell, brick] : s.level->bricks) {
    BrickView& view = brickView(n++);
    RectTransform& rect = *view.brick->rectTransform();
    // An earlier, smaller drawing may have hidden this view.
    rect.gameObject().setActive(true);
    view.brick->setSprite(assets.sprite(spriteOf(brick.kind)));
    put(rect, grid::centre(cell), grid::kBrickSize);
    // Read after put(), so it is the brick's size in canvas units, from which its children are
    // laid out.
    const Vec2 size = rect.sizeDelta();
    // The pickup sits on the brick's right, the motion mark on its left.
    RectTransform& pickup = *view.pickup->rectTransform();
    pickup.gameObject().setActive(brick.pickup != Pickup::None);
    if (brick.pickup != Pickup::None) {
      view.pickup->setSprite(assets.sprite(spriteOf(brick.pickup)));
      // As large as the brick is high, and a little more: it must read at a glance.
      const float side = size.y * 1.4f;
      // Centred at 72% of the width and level with the brick's middle. A 40 by 20 brick gets a 28
      // unit square at (14.8, -4), overlapping it by 4 above and below.
      pickup.setAnchoredPosition({size.x * 0.72f - side / 2, (size.y - side) / 2});
      pickup.setSizeDelta({side, side});
    }
    RectTransform& motion = *view.motion->rectTransform();
    motion.gameObject().setActive(brick.motion != Motion::Still);
    view.motion->setText(motionMark(brick));
    view.motion->setFontSize(std::max(8, static_cast<int>(size.y * 0.9f)));
    motion.setAnchoredPosition({size.x * 0.05f, 0});
    motion.setSizeDelta({size.x * 0.45f, size.y});
  }
  // After a drawing of 10 bricks, one of 7 hides views 7 to 9.
  for (size_t i = n; i < _bricks.size(); ++i) _bricks[i].brick->gameObject().setActive(false);

  while (_marks.size() < s.problems.size()) {
    _marks.push_back(&mark("Problem", kProblemMark));
    EditorUi::live(*_marks.back());
  }
  for (size_t i = 0; i < _marks.size(); ++i) {
    const bool used = i < s.problems.size();
    _marks[i]->gameObject().setActive(used);
    // A cell with two problems gets two marks, one on top of the other.
    if (used) put(*_marks[i], grid::centre(s.problems[i]), grid::kBrickSize);
  }
  _selection->gameObject().setActive(s.selected.has_value());
  if (s.selected) put(*_selection, grid::centre(*s.selected), grid::kBrickSize);
  _cursor->gameObject().setActive(s.cursor.has_value());
  if (s.cursor) put(*_cursor, grid::centre(*s.cursor), grid::kBrickSize);
  _hover->gameObject().setActive(s.hover.has_value());
  if (s.hover) put(*_hover, grid::centre(*s.hover), grid::kBrickSize);
}

}  // namespace bb
