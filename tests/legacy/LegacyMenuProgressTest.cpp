#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "legacy/LegacyMenuProgress.h"
#include "platform/store/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace bb::test {
namespace {

// Levels 1 to `upTo` unlocked, each finished once except those in `unfinished`.
void progressUpTo(SettingsStore& store, int upTo, std::initializer_list<int> unfinished = {}) {
  for (int n = 1; n <= upTo; ++n) {
    store.setInt(levelKey(n), 1);
    if (std::find(unfinished.begin(), unfinished.end(), n) == unfinished.end()) store.setInt(finishTimesKey(n), 1);
  }
}

TEST(LegacyMenuStart, ClearStartsFromAnEmptyStoreWithOnlyLevelOneOpen) {
  SettingsStore store;
  progressUpTo(store, 6);
  store.setString(kSoundKey, kSwitchOff);
  applyLegacyMenuStart(store, true, false);
  ASSERT_EQ(store.entries().size(), 1u);
  EXPECT_TRUE(isUnlocked(store, 1));
  EXPECT_EQ(store.saveCount(), 1);  // level 1's own save
}

TEST(LegacyMenuStart, DebugUnlocksTheFifteenLevelsAndRelocksNothing) {
  SettingsStore store;
  store.setInt(levelKey(20), 1);  // never finished its predecessor
  applyLegacyMenuStart(store, false, true);
  for (int n = 1; n <= 15; ++n) EXPECT_TRUE(isUnlocked(store, n)) << n;
  EXPECT_FALSE(store.hasKey(levelKey(16)));
  EXPECT_TRUE(isUnlocked(store, 20));
  EXPECT_EQ(store.saveCount(), 1);
}

TEST(LegacyMenuStart, ClearAndDebugTogetherLeaveJustTheFifteenUnlocks) {
  SettingsStore store;
  progressUpTo(store, 3);
  applyLegacyMenuStart(store, true, true);
  EXPECT_EQ(store.entries().size(), 15u);
  EXPECT_FALSE(store.hasKey(finishTimesKey(1)));
}

TEST(LegacyMenuStart, LevelOneIsOpenedAndSavedOnlyWhenItWasNot) {
  SettingsStore fresh;
  applyLegacyMenuStart(fresh, false, false);
  EXPECT_TRUE(isUnlocked(fresh, 1));
  EXPECT_EQ(fresh.saveCount(), 1);

  SettingsStore opened;
  opened.setInt(levelKey(1), 1);
  applyLegacyMenuStart(opened, false, false);
  EXPECT_EQ(opened.saveCount(), 0);
}

TEST(LegacyMenuStart, RelockingFollowsUnfinishedAndLockedPredecessorsWithoutSaving) {
  SettingsStore store;
  // Level 3 was never finished: 4 goes in the first pass, and with it every
  // later level in the second, though each of them was finished.
  progressUpTo(store, 8, {3});
  store.setInt(levelKey(30), 1);
  applyLegacyMenuStart(store, false, false);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(isUnlocked(store, n)) << n;
  for (int n = 4; n <= 8; ++n) EXPECT_EQ(store.getInt(levelKey(n)), 0) << n;
  EXPECT_EQ(store.getInt(levelKey(30)), 0);
  EXPECT_FALSE(store.hasKey(levelKey(9)));  // locked levels are left alone
  EXPECT_EQ(store.saveCount(), 0);
}

TEST(LegacyMenuStart, AnUnbrokenChainOfFinishesStaysOpen) {
  SettingsStore store;
  progressUpTo(store, 5, {5});  // the last one open and not finished yet
  store.setInt(levelKey(6), 1);
  applyLegacyMenuStart(store, false, false);
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(isUnlocked(store, n)) << n;
  EXPECT_EQ(store.getInt(levelKey(6)), 0);
}

}  // namespace
}  // namespace bb::test
