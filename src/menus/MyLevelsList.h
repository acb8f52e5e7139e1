#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace bb {

class LevelFiles;

// One level file of the player's folder, as the "My levels" page shows it.
struct MyLevel {
  std::string path;      // what playing it loads
  std::string fileName;  // what its results are kept under
  // The level's own name, else the file's name without ".json"; both are
  // cut to what a row shows (kMaxTitle characters, kMaxProblem).
  std::string title;
  std::string problem;  // why it cannot be played, for the player; empty when it can
};

// The player's levels: the "*.json" files of `folder` in the order of their
// names (upper and lower case alike), each read and checked through `files`. A broken file stays in the
// list with its first problem (and how many more there are); files bigger
// than any level are not read at all. A folder that is not there has no
// levels; one that cannot be listed leaves `error` saying why.
std::vector<MyLevel> listMyLevels(LevelFiles& files, const std::string& folder, std::string& error);

// The first of a reader's problems (one a line) without the file's path it
// starts with, and how many more there are, cut to kMaxProblem characters.
std::string problemForPlayer(const std::string& problems, const std::string& path);

// What fits a row at its smallest type.
inline constexpr std::size_t kMaxTitle = 48;
inline constexpr std::size_t kMaxProblem = 140;
// `text` cut to at most `characters` (UTF-8 code points), the cut marked "...".
std::string shortened(const std::string& text, std::size_t characters);

// The largest file read as a level: drawn levels are a few kilobytes.
inline constexpr std::size_t kMaxLevelFileBytes = 1 << 20;

}  // namespace bb
