#include "menus/MedalMigration.h"

#include "platform/store/SettingsStore.h"
#include "progress/LevelCatalogue.h"
#include "progress/ProgressKeys.h"

namespace bb {

namespace {

// Replaces `from` with `to` (or with nothing) when the hi-score is below
// `threshold`, and saves that step.
void demoteBelow(SettingsStore& store, int level, int32_t best, int32_t threshold, Medal from, Medal to) {
  if (!hasMedal(store, level, from) || best >= threshold) {
    return;
  }
  store.deleteKey(medalKey(level, from));
  if (to != Medal::None) {
    store.setInt(medalKey(level, to), medalMarker(to));
  }
  store.save();
}

}  // namespace

void migrateMedals(SettingsStore& store) {
  if (store.getString(kVersionKey) == kMigratedVersion) {
    return;
  }
  const LevelCatalogue& catalogue = levelCatalogue();
  for (int level = 1; level <= kLevelCount; ++level) {
    const int32_t target = catalogue.levelGoldScoreLimits[level];
    const int32_t best = store.getInt(hiScoreKey(level));
    // In this order, so that a medal can fall through several grades at once.
    demoteBelow(store, level, best, target, Medal::Gold, Medal::Silver);
    demoteBelow(store, level, best, target / 2, Medal::Silver, Medal::Bronze);
    demoteBelow(store, level, best, target / 3, Medal::Bronze, Medal::None);
  }
  store.setString(kVersionKey, kMigratedVersion);
  store.save();
}

}  // namespace bb
