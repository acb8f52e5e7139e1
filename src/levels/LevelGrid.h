#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelDefs.h"
#include "platform/content/DefReader.h"
#include "platform/content/Problems.h"
#include "play/FieldRules.h"

namespace bb {

// The code of an empty cell; never in a legend.
inline constexpr const char* kEmptyCode = ".";

// The component a legend entry's or a brick change's "fields" go to when it
// names none.
inline constexpr const char* kBrickComponent = "Brick";

// A legend: code -> brick template (a string) or { "template", "tag",
// "component", "fields" }. Read from a level's "legend" and from the shared
// levels/legend.json.
std::map<std::string, LegendEntry> readLegend(const Value& v, DefReader& reader, Problems& problems);

// A level file: { "legend", "origin", "cell", "grid", "bricks", "overrides" }.
// Codes the level's legend lacks are looked up in `sharedLegend`.
LevelDef readLevel(const Value& v, const std::map<std::string, LegendEntry>& sharedLegend, DefReader& reader,
                   Problems& problems);

// The full size (world units) of a brick made from a template; empty when
// there is no such template.
using BrickSizeOf = std::function<std::optional<Vec2>(const std::string& templateName)>;

// One object per brick of the grid, placed at its cell, with the legend's
// and the level's changes as overrides. Reports unknown codes, bricks
// reaching outside the field (inside the side walls, below the top wall and
// clear of the paddle's zone; edges count, not centres), overlapping bricks
// (each pair once), and changes aimed at cells without a brick.
std::vector<ObjectDef> expandLevel(const LevelDef& level, const BrickSizeOf& brickSize, Problems& problems);

// The centre of a cell (columns centred on origin.x, rows downwards from
// origin.y).
Vec2 cellCentre(const LevelDef& level, int row, int column);

}  // namespace bb
