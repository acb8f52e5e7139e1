#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "progress/ProgressKeys.h"

namespace bb {

class SettingsStore;

// A finished run of one level, as the HUD sees it when the last brick goes.
struct CompletedRun {
  int level = 0;       // N, the running scene's build index minus 1
  int32_t score = 0;   // S
  int32_t lives = 0;   // V, lives left (0 to 5)
  int32_t target = 0;  // T, the level's target score from the catalogue
  // The file's name when the level was played from a file: the results go
  // under that file's own keys (LevelFileKeys.h) and nothing is unlocked.
  std::string levelFile;
};

// The medal a run earns and the popup's verdict on it.
struct Rating {
  Medal medal = Medal::None;
  std::string_view verdict;  // static text
};

// Gold needs the target and 4 lives, silver half of it (rounded down) and 3
// lives, bronze a third of it (rounded down) with any lives.
Rating rateRun(const CompletedRun& run);

// What the level-complete popup shows after the bookkeeping.
struct CompletionRecord {
  Medal medal = Medal::None;
  int stars = 0;
  // As the HUD's `_gotMedal`: "gold", "silver", "bronze", or for no medal
  // "false" (GameHUD) or "none" (the legacy HUD).
  std::string_view gotMedal;
  // Empty from the legacy HUD, which tells the rating by pictures instead.
  std::string_view verdict;
  bool newHiScore = false;
  // The next level's unlock key did not exist before this completion.
  bool nextLevelUnlocked = false;
  int32_t finishTimes = 0;  // after this completion
  int32_t hiScore = 0;      // stored after this completion
};

// GameHUD's bookkeeping: unlocks the next level (not after a level file), counts the finish, keeps the
// hi-score (a tie is not new) and adds the medal key earned, then saves once,
// so a crash leaves either all of a completion on disk or none of it.
CompletionRecord recordCompletion(SettingsStore& store, const CompletedRun& run);

// The legacy HUD's bookkeeping: the same writes, but it saves after the
// finish count, a new hi-score and a medal each, leaves the unlock to the
// next save, and does not report whether the next level was new.
CompletionRecord recordLegacyCompletion(SettingsStore& store, const CompletedRun& run);

}  // namespace bb
