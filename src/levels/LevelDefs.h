#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/Defs.h"
#include "platform/content/LevelFormat.h"
#include "platform/content/Value.h"
#include "platform/core/Math.h"

namespace bb {

// One level of bricks: a grid of codes read through a legend.
struct LegendEntry {
  std::string templateName;
  std::optional<std::string> tag;
  std::vector<OverrideDef> fields;  // applied to every brick of this code, in order
  Value at;
};

// Per-brick changes, picked by row and/or column (a whole row or column
// when only one is given).
struct BrickChangeDef {
  std::optional<int> row;
  std::optional<int> column;
  std::vector<OverrideDef> fields;
  Value at;
};

// A level file as read; its overrides (on scene objects: the HUD, ...) are
// those of LevelData.
struct LevelDef : LevelData {
  std::map<std::string, LegendEntry> legend;
  std::vector<std::vector<std::string>> rows;  // codes, top row first
  std::vector<Value> rowValues;                // the rows' nodes, for messages
  Vec2 origin{0, 7.5f};                        // x of the grid's centre, y of its top row
  Vec2 cell{2.4f, 1.0f};                       // column and row spacing
  std::vector<BrickChangeDef> changes;
  // What the level editor keeps with a level (and `name` and `targetScore`,
  // of LevelData);
  // the game's own levels take theirs from the level catalogue.
  std::string description;
};

}  // namespace bb
