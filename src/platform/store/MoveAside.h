#pragma once
#include <string>
#include <system_error>

namespace bb {

struct MoveAsideResult {
  std::string asidePath;  // where the main file went; empty if it stayed
  std::error_code error;
};

// Renames a damaged store to "<path>.corrupt-<YYYYmmdd-HHMMSS>" (plus "-2",
// "-3"... if that name is taken) together with its write-ahead log, so the
// player's old progress is kept for inspection instead of being overwritten.
MoveAsideResult moveAside(const std::string& path);

}  // namespace bb
