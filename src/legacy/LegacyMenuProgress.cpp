/*
 * Adjusts the stored level keys for the older menu: wipe, unlock, then re-lock.
 */
#include "legacy/LegacyMenuProgress.h"

#include "platform/store/SettingsStore.h"
#include "progress/LevelCatalogue.h"
#include "progress/ProgressKeys.h"

namespace bb {

void applyLegacyMenuStart(SettingsStore& store, bool clear, bool debug) {
  // Wiping has to come first, or it would take the unlocks below with it.
  if (clear) store.deleteAll();
  if (debug) {
    for (int n = 1; n <= kLegacyLevelCount; ++n) store.setInt(levelKey(n), 1);
    store.save();
  }
  if (store.getInt(levelKey(1)) != 1) {
    store.setInt(levelKey(1), 1);
    store.save();
  }
  if (debug) return;

  // No saves of their own: the next save takes the re-locks along.
  for (int n = 2; n <= kLegacyRelockLastLevel; ++n) {
    if (isUnlocked(store, n) && !store.hasKey(finishTimesKey(n - 1))) store.setInt(levelKey(n), 0);
  }
  // With levels 1 to 6 open and only level 3 unfinished, the first pass locks 4, and this one then
  // locks 5 and 6.
  for (int n = 2; n <= kLegacyRelockLastLevel; ++n) {
    if (isUnlocked(store, n) && store.getInt(levelKey(n - 1)) == 0) store.setInt(levelKey(n), 0);
  }
}

}  // namespace bb
