#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace bb {

// The game's built-in description of its levels, as three parallel tables
// read by level number: entry N describes level N, and entry 0 (like every
// entry past the last level) is empty, with target 0. The tables are fixed
// data; nothing changes them while the game runs.
struct LevelCatalogue {
  std::span<const std::string_view> levelNames;
  // With real line breaks; shown on the level information screen.
  std::span<const std::string_view> levelDescriptions;
  // The target score a finished level is rated against.
  std::span<const int32_t> levelGoldScoreLimits;
};

// Levels 1 to 20, 21 entries.
const LevelCatalogue& levelCatalogue();

inline constexpr int kLegacyLevelCount = 15;

// The older menu's own catalogue: 31 entries with levels 1 to 15 filled, the
// same names and descriptions, but the target scores of the first release.
const LevelCatalogue& legacyLevelCatalogue();

}  // namespace bb
