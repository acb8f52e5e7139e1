#pragma once
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "editor/EditorLevel.h"

namespace bb {

// The editing of one level: placing, erasing, moving and changing bricks,
// with an optional left-right mirror, and undo and redo. Bricks never
// overlap after an edit: a brick placed on others replaces them.
//
// Every change is one undo step, except inside a stroke (begin() ... end():
// a drag of the pointer, typing a name), which is one step for all it did.
class EditorModel {
 public:
  static constexpr size_t kMaxUndoSteps = 200;

  explicit EditorModel(EditorLevel level = {}) : _level(std::move(level)) {}

  const EditorLevel& level() const { return _level; }
  // A new level (opened, or started afresh): the history starts again.
  void reset(EditorLevel level);

  bool mirror() const { return _mirror; }
  void setMirror(bool on) { _mirror = on; }

  void begin();
  void end();

  // Puts `brick` at `cell` (and its mirror image across, in mirror mode).
  // Within a stroke, a cell whose brick would overlap one this stroke
  // placed is skipped, so a drag lays a neat row. False when nothing changed.
  bool place(Cell cell, const EditorBrick& brick);
  // Takes away the brick at `cell` (and its mirror image).
  bool erase(Cell cell);
  // Moves the brick at `from` to `to` (its mirror image likewise), replacing
  // what it lands on.
  bool move(Cell from, Cell to);
  // Gives the brick at `cell` new settings (its mirror image the mirrored ones).
  bool change(Cell cell, const EditorBrick& brick);
  // The level's other settings: name, description, target, limits.
  void edit(const std::function<void(EditorLevel&)>& change);

  // The brick whose rectangle holds the world point `at`, if any.
  std::optional<Cell> brickAt(Vec2 at) const;
  // The cell a brick dropped at the world point `at` would go to (inside
  // the grid), if any.
  static std::optional<Cell> cellAt(Vec2 at);

  bool canUndo() const { return !_undo.empty(); }
  bool canRedo() const { return !_redo.empty(); }
  bool undo();
  bool redo();

 private:
  // Before a change: outside a stroke, or at its first change, the level as
  // it was becomes an undo step.
  void willChange();
  bool putOne(Cell cell, const EditorBrick& brick);
  std::vector<Cell> targets(Cell cell) const;

  EditorLevel _level;
  bool _mirror = false;
  std::vector<EditorLevel> _undo;
  std::vector<EditorLevel> _redo;
  int _strokeDepth = 0;
  bool _strokeChanged = false;
  std::set<Cell> _strokePlaced;
};

}  // namespace bb
