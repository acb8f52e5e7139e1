#pragma once
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Math.h"

namespace bb {

// A level as the editor holds it: bricks on a grid of half-brick cells (25
// columns across the field, rows half a brick high from the top row at
// y = 7.5 down to y = -4.5), which every shipped level's bricks sit on, and
// the level's name, description, target and pickup limits.

enum class BrickKind : uint8_t { Green, Red, Yellow, Blue, Purple, White, Black, Steel };
inline constexpr int kBrickKindCount = 8;

enum class Motion : uint8_t { Still, Sideways, UpDown, Spins };
inline constexpr int kMotionCount = 4;

enum class Pickup : uint8_t { None, Bomb, LightsOutBomb, ExtraBall, PaddlePlus, PaddleMinus };
inline constexpr int kPickupCount = 6;

struct EditorBrick {
  BrickKind kind = BrickKind::Green;
  Motion motion = Motion::Still;
  // Units a second for a slider (negative: left or down first), degrees a
  // second for a spinner (negative: clockwise); unused when still.
  float speed = 0;
  Pickup pickup = Pickup::None;

  bool operator==(const EditorBrick&) const = default;
};

struct Cell {
  int row = 0;
  int column = 0;
  bool operator==(const Cell&) const = default;
  // Row by row, top first, as the grid is read.
  bool operator<(const Cell& o) const { return row != o.row ? row < o.row : column < o.column; }
};

namespace grid {
inline constexpr int kColumns = 25;
inline constexpr int kRows = 25;
inline constexpr float kCellWidth = 1.2f;
inline constexpr float kCellHeight = 0.5f;
inline constexpr float kTopRowY = 7.5f;
// A whole brick covers two cells across and two down.
inline constexpr int kBrickColumns = 2;
inline constexpr int kBrickRows = 2;
inline constexpr Vec2 kBrickSize{2.4f, 1.0f};

inline bool inside(Cell c) { return c.row >= 0 && c.row < kRows && c.column >= 0 && c.column < kColumns; }
inline Vec2 centre(Cell c) {
  return {static_cast<float>(c.column - kColumns / 2) * kCellWidth, kTopRowY - static_cast<float>(c.row) * kCellHeight};
}
// The other half of a left-right symmetric drawing.
inline Cell mirrored(Cell c) { return {c.row, kColumns - 1 - c.column}; }
// Two whole bricks at these cells would overlap.
inline bool overlap(Cell a, Cell b) {
  return std::abs(a.row - b.row) < kBrickRows && std::abs(a.column - b.column) < kBrickColumns;
}
}  // namespace grid

struct EditorLevel {
  std::string name;
  std::string description;
  int32_t targetScore = 1000;
  int32_t powerupsHardLimit = 3;
  int32_t powerupsSoftLimit = 12;
  // As the file had it; new levels keep the on-screen arrows off, as the
  // shipped ones do.
  bool touchControls = false;
  std::map<Cell, EditorBrick> bricks;

  bool operator==(const EditorLevel&) const = default;
};

// The templates and their codes in the shared legend, by kind.
std::string_view templateOf(BrickKind kind);
std::string_view legendCodeOf(BrickKind kind);
std::optional<BrickKind> kindOfTemplate(std::string_view templateName);
// Their pictures in the game's art.
std::string_view spriteOf(BrickKind kind);
std::string_view spriteOf(Pickup pickup);  // empty for none

// The speed a new mover of this motion gets (the shipped levels' usual).
float defaultSpeed(Motion motion);
// The same brick on the other side of a mirrored drawing: it moves and
// turns the other way, so the two halves stay symmetric.
EditorBrick mirroredBrick(const EditorBrick& brick);

}  // namespace bb
