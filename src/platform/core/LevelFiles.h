#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace bb {

// Level files on disk beyond the content: the player's own, kept in a
// folder of theirs. Served by the content layer, which reads them as the
// game's level format does, so a list of them shows what playing one would
// find.
class LevelFiles {
 public:
  // What a read found: the level's own name (empty when its file gives
  // none), its score for gold (when it gives one) and its problems, one a
  // line, worded as --check-content words them; no problems for a level
  // that plays.
  struct Reading {
    std::string name;
    std::optional<int32_t> targetScore;
    std::string problems;
  };

  virtual ~LevelFiles() = default;
  // The folder of the player's level files; empty when this run has none.
  virtual const std::string& playerFolder() const = 0;
  virtual Reading read(const std::string& path) = 0;
};

}  // namespace bb
