/*
 * Edits one level in memory and keeps whole copies of it for undo and redo. Each edit first finds
 * out whether anything would differ, then calls `willChange` before touching `_level`, so the
 * saved copy is the state before the edit. Between `begin` and `end` only the first change saves a
 * copy.
 */
#include "editor/EditorModel.h"

#include <cmath>

namespace bb {

void EditorModel::reset(EditorLevel level) {
  _level = std::move(level);
  _undo.clear();
  _redo.clear();
  _strokeDepth = 0;
  _strokeChanged = false;
  _strokePlaced.clear();
}

void EditorModel::begin() {
  // Strokes nest: the `begin` inside `move` joins a drag already under way instead of starting a
  // new step.
  if (_strokeDepth++ == 0) {
    _strokeChanged = false;
    _strokePlaced.clear();
  }
}

void EditorModel::end() {
  if (_strokeDepth > 0 && --_strokeDepth == 0) _strokePlaced.clear();
}

void EditorModel::willChange() {
  if (_strokeDepth > 0 && _strokeChanged) return;
  _strokeChanged = true;
  _undo.push_back(_level);
  if (_undo.size() > kMaxUndoSteps) _undo.erase(_undo.begin());
  // A fresh change makes the undone states unreachable.
  _redo.clear();
}

std::vector<Cell> EditorModel::targets(Cell cell) const {
  std::vector<Cell> cells{cell};
  // The middle column, 12, mirrors to itself and must be handled once.
  if (_mirror && grid::mirrored(cell) != cell) cells.push_back(grid::mirrored(cell));
  return cells;
}

bool EditorModel::putOne(Cell cell, const EditorBrick& brick) {
  if (!grid::inside(cell)) return false;
  if (auto it = _level.bricks.find(cell); it != _level.bricks.end() && it->second == brick) return false;
  // After column 4 is placed in a stroke, column 5 of that row is refused and column 6 accepted.
  // The same cell may be replaced.
  for (const Cell& placed : _strokePlaced) {
    if (placed != cell && grid::overlap(placed, cell)) return false;
  }
  willChange();
  std::erase_if(_level.bricks, [&](const auto& entry) { return grid::overlap(entry.first, cell); });
  _level.bricks[cell] = brick;
  if (_strokeDepth > 0) _strokePlaced.insert(cell);
  return true;
}

bool EditorModel::place(Cell cell, const EditorBrick& brick) {
  bool changed = putOne(cell, brick);
  // `putOne` stands left of the || so that it runs even when the first half already changed
  // something.
  if (_mirror && grid::mirrored(cell) != cell) changed = putOne(grid::mirrored(cell), mirroredBrick(brick)) || changed;
  return changed;
}

bool EditorModel::erase(Cell cell) {
  bool changed = false;
  for (const Cell& c : targets(cell)) {
    if (!_level.bricks.contains(c)) continue;
    willChange();
    _level.bricks.erase(c);
    changed = true;
  }
  return changed;
}

bool EditorModel::move(Cell from, Cell to) {
  const auto it = _level.bricks.find(from);
  if (it == _level.bricks.end() || from == to || !grid::inside(to)) return false;
  // Copied, because erasing the entry below invalidates the iterator.
  const EditorBrick brick = it->second;
  const Cell mirrorFrom = grid::mirrored(from);
  std::optional<EditorBrick> partner;
  if (_mirror && mirrorFrom != from) {
    if (auto p = _level.bricks.find(mirrorFrom); p != _level.bricks.end()) partner = p->second;
  }
  begin();
  willChange();
  _level.bricks.erase(from);
  // Both bricks come off before either goes down; erasing the partner later could remove a brick
  // just put in its old cell.
  if (partner) _level.bricks.erase(mirrorFrom);
  putOne(to, brick);
  if (partner && grid::mirrored(to) != to) putOne(grid::mirrored(to), *partner);
  end();
  return true;
}

bool EditorModel::change(Cell cell, const EditorBrick& brick) {
  bool changed = false;
  for (const Cell& c : targets(cell)) {
    auto it = _level.bricks.find(c);
    if (it == _level.bricks.end()) continue;
    const EditorBrick wanted = c == cell ? brick : mirroredBrick(brick);
    if (it->second == wanted) continue;
    willChange();
    it->second = wanted;
    changed = true;
  }
  return changed;
}

void EditorModel::edit(const std::function<void(EditorLevel&)>& change) {
  // Works on a copy, so a callback that ends with the same values leaves no undo step.
  EditorLevel changed = _level;
  change(changed);
  if (changed == _level) return;
  willChange();
  _level = std::move(changed);
}

std::optional<Cell> EditorModel::brickAt(Vec2 at) const {
  for (const auto& [cell, brick] : _level.bricks) {
    const Vec2 c = grid::centre(cell);
    // Edges count as inside; where two bricks touch, the first in row order wins.
    if (std::abs(at.x - c.x) <= grid::kBrickSize.x * 0.5f && std::abs(at.y - c.y) <= grid::kBrickSize.y * 0.5f)
      return cell;
  }
  return std::nullopt;
}

std::optional<Cell> EditorModel::cellAt(Vec2 at) {
  // The point (2.5, 6.9) gives row 1.2, rounded to 1, and column 2.08, rounded to 2, plus 12: 14.
  const Cell cell{static_cast<int>(std::lround((grid::kTopRowY - at.y) / grid::kCellHeight)),
                  static_cast<int>(std::lround(at.x / grid::kCellWidth)) + grid::kColumns / 2};
  if (!grid::inside(cell)) return std::nullopt;
  return cell;
}

bool EditorModel::undo() {
  if (_undo.empty()) return false;
  _redo.push_back(std::move(_level));
  _level = std::move(_undo.back());
  _undo.pop_back();
  return true;
}

bool EditorModel::redo() {
  if (_redo.empty()) return false;
  _undo.push_back(std::move(_level));
  _level = std::move(_redo.back());
  _redo.pop_back();
  return true;
}

}  // namespace bb
