/*
 * Checks that the medal migration takes back grades which the stored hi-score does not earn, and
 * that it does so once per store. Each test fills a store with medal and hi-score keys, runs
 * migrateMedals on it and compares the listing of the whole store, so a leftover or an unexpected
 * key fails as well as a wrong grade. The small helpers at the top build the expected lines in the
 * listing's form. The save count shows how many steps the migration took.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "menus/MedalMigration.h"
#include "platform/store/SettingsStore.h"
#include "progress/ProgressKeys.h"
#include "progress/StoreListing.h"

namespace bb {
namespace {

using test::listing;

// Numbers are listed bare, as key=value, while texts such as the version stand in single quotes.
std::string entry(const std::string& key, int32_t value) { return key + "=" + std::to_string(value); }
std::string medalEntry(int level, Medal medal) { return entry(medalKey(level, medal), medalMarker(medal)); }
const std::string kVersionEntry = std::string(kVersionKey) + "='" + kMigratedVersion + "'";

// Gold needs the level's target, silver half of it and bronze a third, in whole numbers. Level 9
// has the target 200, so bronze needs 66: a score of 65 loses it, which makes one step and the
// version, 2 saves. A missing hi-score falls short of every grade, so gold takes three steps down
// and 4 saves.
TEST(MedalMigration, DemotesAsManyGradesAsTheHiScoreFallsShort) {
  struct Case {
    int level;
    Medal stored;
    std::optional<int32_t> hiScore;  // nullopt: no hi-score key
    Medal kept;
    int64_t saves;  // one per demotion step, one for the version
  };
  const Case cases[] = {
      {1, Medal::Gold, 1500, Medal::Gold, 1},  // target 1500: a tie keeps the grade
      {1, Medal::Gold, 1499, Medal::Silver, 2},
      {4, Medal::Gold, 300, Medal::Bronze, 3},   // 300 < 650, 300 < 325, 300 >= 216
      {14, Medal::Gold, 516, Medal::Bronze, 3},  // 1550 / 3 = 516
      {14, Medal::Gold, 515, Medal::None, 4},
      {14, Medal::Gold, std::nullopt, Medal::None, 4},
      {9, Medal::Silver, 100, Medal::Silver, 1},  // 200 / 2 = 100
      {9, Medal::Silver, 99, Medal::Bronze, 2},
      {9, Medal::Bronze, 65, Medal::None, 2},
      {20, Medal::Gold, 900, Medal::Silver, 2},  // the last level is checked too
  };
  for (const Case& c : cases) {
    const std::string what = "level " + std::to_string(c.level) + ", hi-score " +
                             (c.hiScore ? std::to_string(*c.hiScore) : std::string("missing"));
    SettingsStore store;
    store.setInt(medalKey(c.level, c.stored), medalMarker(c.stored));
    std::vector<std::string> expected = {kVersionEntry};
    // The hi-score is expected back unchanged: the migration corrects medals only.
    if (c.hiScore) {
      store.setInt(hiScoreKey(c.level), *c.hiScore);
      expected.push_back(entry(hiScoreKey(c.level), *c.hiScore));
    }
    // No medal means no key at all, not a key with some empty value.
    if (c.kept != Medal::None) {
      expected.push_back(medalEntry(c.level, c.kept));
    }
    // The listing comes in sorted order, so the expected lines must be sorted the same way.
    std::sort(expected.begin(), expected.end());

    migrateMedals(store);
    EXPECT_EQ(listing(store), expected) << what;
    EXPECT_EQ(store.saveCount(), c.saves) << what;
  }
}

TEST(MedalMigration, KeepsAccumulatedMedalsItNeedNotTouch) {
  SettingsStore store;
  // Level 1 earned bronze once and gold later, but its hi-score is only silver.
  store.setInt(medalKey(1, Medal::Gold), kGoldMarker);
  // Level 1 needs 1500 for gold and 750 for silver, so 800 turns gold into silver. The bronze key
  // beside it must survive: the step replaces one key and does not clear the level's others.
  store.setInt(medalKey(1, Medal::Bronze), kBronzeMarker);
  store.setInt(hiScoreKey(1), 800);
  // A medal key without its marker is no medal, so it is left as it is.
  store.setInt(medalKey(2, Medal::Gold), 1);

  migrateMedals(store);
  EXPECT_EQ(listing(store), (std::vector<std::string>{
                                medalEntry(1, Medal::Bronze),
                                entry(hiScoreKey(1), 800),
                                medalEntry(1, Medal::Silver),
                                entry(medalKey(2, Medal::Gold), 1),
                                kVersionEntry,
                            }));
}

TEST(MedalMigration, AFirstStartOnlyWritesTheVersion) {
  SettingsStore store;
  migrateMedals(store);
  EXPECT_EQ(listing(store), (std::vector<std::string>{kVersionEntry}));
  EXPECT_EQ(store.saveCount(), 1);
}

// A score of 10 is far below the 516 that bronze needs on level 14, so the gold would certainly go
// if the migration ran. Its survival shows that the stored version stops it. Setting values does
// not count as saving, hence 0 saves.
TEST(MedalMigration, RunsOncePerStore) {
  SettingsStore store;
  store.setString(kVersionKey, kMigratedVersion);
  store.setInt(medalKey(14, Medal::Gold), kGoldMarker);
  store.setInt(hiScoreKey(14), 10);
  const std::vector<std::string> before = listing(store);
  migrateMedals(store);
  EXPECT_EQ(listing(store), before);
  EXPECT_EQ(store.saveCount(), 0);

  // Any other version, like a store that lost the key, migrates again.
  store.setString(kVersionKey, "2.0.1");
  migrateMedals(store);
  EXPECT_FALSE(store.hasKey(medalKey(14, Medal::Gold)));
  EXPECT_EQ(medalOf(store, 14), Medal::None);
  EXPECT_EQ(store.getString(kVersionKey), kMigratedVersion);
}

}  // namespace
}  // namespace bb
