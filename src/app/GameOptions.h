#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Options.h"

namespace bb {

// The game's command line: the engine's options and the game's own.
// Documented in the README, docs/headless.md and the manual page; keep them
// in step.
struct GameOptions : Options {
  std::optional<int> level;  // --level N
  std::string levelFile;     // --level-file PATH
  int asLevel = 1;           // --as-level N
  bool legacyMenu = false;
  bool legacyHud = false;
  bool autoplay = false;
  bool autoplayNovice = false;  // --autoplay novice
  bool editor = false;          // --editor [FILE]
  std::string editorFile;
};

struct ParsedOptions {
  GameOptions options;
  std::string error;  // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace bb
