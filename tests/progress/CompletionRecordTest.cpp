/*
 * Checks what finishing a level reports and what it writes to the settings store. rateRun is
 * tested alone on a table of scores and lives, then recordCompletion is run on in-memory stores
 * whose whole listing, save count and returned record are compared. The legacy variant is run
 * beside the current one on the same runs, to show that both end with equal keys while saving a
 * different number of times.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "progress/CompletionRecord.h"
#include "progress/StoreListing.h"

namespace bb {
namespace {

using test::listing;

// The verdicts are compared as whole texts, so a change to a single character of the wording fails
// the rating table.
constexpr std::string_view kGold = "Awesome, you played well enough to deserve a full 3-star rating! Keep it up!";
constexpr std::string_view kSilverFullScore =
    "Two stars out of three is nothing to sneeze at! If you finished the level with more balls left, all three stars "
    "would've been yours!";
constexpr std::string_view kSilverLowScore =
    "Dangit! Two stars is a good rating, but by gaining a better score you would've scored all three!";
constexpr std::string_view kSilverLowScoreFewLives =
    "You need a better score and you have to have more balls left for a 3-star rating. Still, 2 stars is great!";
constexpr std::string_view kBronzeSilverScore =
    "Your score is enough for two stars, but you lost too many balls! Still, one star is better than nothing, no?";
constexpr std::string_view kBronzeLowScore =
    "Although you played well enough otherwise, your score wasn't quite enough for two stars. A single star is still "
    "good!";
constexpr std::string_view kBronzeLowScoreFewLives =
    "You need to step up your game if you want to get two stars, but one is still pretty good!";
constexpr std::string_view kNoStars = "You finished the level but didn't earn any stars :( Better luck next time!";

// The limits follow from the target by integer division: 200 gives 100 for silver and 66 for
// bronze, while 1550 gives 775 and 516.
constexpr int32_t kLevel9Target = 200;
constexpr int32_t kLevel14Target = 1550;

CompletedRun level9(int32_t score, int32_t lives) {
  return {.level = 9, .score = score, .lives = lives, .target = kLevel9Target};
}

// The rows bear out these rules: gold takes the full target and 4 lives, silver half the target
// and 3 lives, bronze a third of it with no demand on lives. The verdict then depends on which
// demand of the next better medal was missed, the score, the lives or both. For example, 100
// points with 0 lives has silver's score but not its lives, so it is bronze with the verdict about
// lost balls.
TEST(CompletionRating, FirstMatchingRowWinsWithTheVerdictOfItsCase) {
  struct Case {
    CompletedRun run;
    Medal medal;
    std::string_view verdict;
  };
  // Rows sit on both sides of each limit, such as 100 and 99 or 66 and 65, so a comparison that
  // turns strict or a division that rounds up shows here.
  const Case cases[] = {
      {level9(200, 4), Medal::Gold, kGold},
      {level9(5000, 5), Medal::Gold, kGold},
      {level9(200, 3), Medal::Silver, kSilverFullScore},
      {level9(100, 4), Medal::Silver, kSilverLowScore},
      {level9(199, 5), Medal::Silver, kSilverLowScore},
      {level9(100, 3), Medal::Silver, kSilverLowScoreFewLives},
      {level9(99, 5), Medal::Bronze, kBronzeLowScore},
      {level9(66, 5), Medal::Bronze, kBronzeLowScore},  // 200 / 3 = 66
      {level9(66, 2), Medal::Bronze, kBronzeLowScoreFewLives},
      {level9(200, 2), Medal::Bronze, kBronzeSilverScore},
      {level9(100, 0), Medal::Bronze, kBronzeSilverScore},
      {level9(65, 5), Medal::None, kNoStars},
      {level9(0, 5), Medal::None, kNoStars},
      // 1550 / 2 = 775 and 1550 / 3 = 516: the remainders are dropped.
      {{.level = 14, .score = 775, .lives = 2, .target = kLevel14Target}, Medal::Bronze, kBronzeSilverScore},
      {{.level = 14, .score = 775, .lives = 3, .target = kLevel14Target}, Medal::Silver, kSilverLowScoreFewLives},
      {{.level = 14, .score = 774, .lives = 3, .target = kLevel14Target}, Medal::Bronze, kBronzeLowScore},
      {{.level = 14, .score = 516, .lives = 1, .target = kLevel14Target}, Medal::Bronze, kBronzeLowScoreFewLives},
      {{.level = 14, .score = 515, .lives = 5, .target = kLevel14Target}, Medal::None, kNoStars},
  };
  for (const Case& c : cases) {
    const Rating rating = rateRun(c.run);
    EXPECT_EQ(rating.medal, c.medal) << "level " << c.run.level << ", score " << c.run.score << ", lives "
                                     << c.run.lives;
    EXPECT_EQ(rating.verdict, c.verdict) << "level " << c.run.level << ", score " << c.run.score << ", lives "
                                         << c.run.lives;
  }
}

TEST(CompletionRecord, FirstCompletionUnlocksCountsAndKeepsTheScore) {
  SettingsStore store;
  const CompletionRecord record = recordCompletion(store, level9(200, 4));

  // The full listing is compared, so a stray extra key fails as well as a missing one. The order
  // is that of the key texts, which puts level10 before level9.
  EXPECT_EQ(listing(store), (std::vector<std::string>{
                                "level10=1",
                                "level9finishtimes=1",
                                "level9goldmedal=" + std::to_string(kGoldMarker),
                                "level9hiscore=200",
                            }));
  EXPECT_EQ(record.medal, Medal::Gold);
  EXPECT_EQ(record.stars, 3);
  EXPECT_EQ(record.gotMedal, "gold");
  EXPECT_EQ(record.verdict, kGold);
  EXPECT_TRUE(record.newHiScore);
  EXPECT_TRUE(record.nextLevelUnlocked);
  EXPECT_EQ(record.finishTimes, 1);
  EXPECT_EQ(record.hiScore, 200);
  // All four keys reach the store in a single save, so no state with only some of them is ever
  // written out.
  EXPECT_EQ(store.saveCount(), 1);
}

TEST(CompletionRecord, ALowerRepeatCountsButKeepsTheHiScoreAndTheBetterMedal) {
  SettingsStore store;
  // The first run is gold, with 1600 of 1500 and 5 lives. The second lands exactly on the bronze
  // limit, 1500 / 3 = 500, and its single life does not matter there.
  recordCompletion(store, {.level = 3, .score = 1600, .lives = 5, .target = 1500});
  const CompletionRecord again = recordCompletion(store, {.level = 3, .score = 500, .lives = 1, .target = 1500});

  EXPECT_EQ(again.medal, Medal::Bronze);
  EXPECT_EQ(again.stars, 1);
  EXPECT_EQ(again.gotMedal, "bronze");
  EXPECT_FALSE(again.newHiScore);
  EXPECT_FALSE(again.nextLevelUnlocked);
  EXPECT_EQ(again.finishTimes, 2);
  EXPECT_EQ(again.hiScore, 1600);
  // Medal keys accumulate: the gold stays beside the new bronze and is shown.
  EXPECT_TRUE(hasMedal(store, 3, Medal::Gold));
  EXPECT_TRUE(hasMedal(store, 3, Medal::Bronze));
  // The record above rates the latest run alone, whereas medalOf looks at the keys held and picks
  // the best, so the level keeps 3 stars.
  EXPECT_EQ(starsFor(medalOf(store, 3)), 3);
  EXPECT_EQ(store.saveCount(), 2);
}

TEST(CompletionRecord, OnlyAHigherScoreIsANewHiScore) {
  struct Case {
    int32_t stored;
    int32_t score;
    bool isNew;
  };
  const Case cases[] = {
      {150, 150, false}, {150, 149, false}, {150, 151, true}, {0, 0, false},  // a stored 0 is a hi-score like any other
  };
  for (const Case& c : cases) {
    SettingsStore store;
    // Only the hi-score is seeded, so the result hangs on the comparison with the stored value and
    // not on earlier finishes. A stored 0 differs from a missing key: scoring 0 against it is no
    // new record.
    store.setInt(hiScoreKey(9), c.stored);
    const CompletionRecord record = recordCompletion(store, level9(c.score, 5));
    EXPECT_EQ(record.newHiScore, c.isNew) << c.stored << " then " << c.score;
    EXPECT_EQ(record.hiScore, c.isNew ? c.score : c.stored) << c.stored << " then " << c.score;
    EXPECT_EQ(store.getInt(hiScoreKey(9)), record.hiScore);
  }
}

TEST(CompletionRecord, ARunWithoutStarsStillUnlocksButWritesNoMedal) {
  SettingsStore store;
  store.setInt(levelKey(10), 1);  // already unlocked earlier
  // 10 points are below the bronze limit of 66. The level10 key is already there, so the
  // completion reports no new unlock although the key stays set.
  const CompletionRecord record = recordCompletion(store, level9(10, 0));

  EXPECT_EQ(listing(store), (std::vector<std::string>{"level10=1", "level9finishtimes=1", "level9hiscore=10"}));
  EXPECT_EQ(record.medal, Medal::None);
  EXPECT_EQ(record.stars, 0);
  // The current record names a missing medal "false", while the legacy one says "none"; the two
  // texts are not interchangeable.
  EXPECT_EQ(record.gotMedal, "false");
  EXPECT_EQ(record.verdict, kNoStars);
  EXPECT_FALSE(record.nextLevelUnlocked);
  EXPECT_EQ(store.saveCount(), 1);
}

TEST(CompletionRecord, TheLastLevelUnlocksAKeyNoScreenOffers) {
  SettingsStore store;
  // The unlock is not capped at the last level: finishing level 20 writes the key for 21 and
  // reports it as newly unlocked.
  EXPECT_TRUE(recordCompletion(store, {.level = 20, .score = 1, .lives = 5, .target = 1800}).nextLevelUnlocked);
  EXPECT_EQ(store.getInt("level21"), 1);
}

TEST(CompletionRecord, TheFinishCountStopsAtTheTopOfItsRange) {
  SettingsStore store;
  // Adding one to the largest int32_t would be signed overflow, so the count has to stay where it
  // is.
  store.setInt(finishTimesKey(9), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(recordCompletion(store, level9(1, 1)).finishTimes, std::numeric_limits<int32_t>::max());
}

TEST(LegacyCompletionRecord, MakesTheSameWritesButSavesStepByStep) {
  // Both stores live through all four runs, so each run meets the hi-score and medals of the ones
  // before it.
  const CompletedRun runs[] = {level9(300, 5), level9(120, 3), level9(40, 1), level9(120, 4)};
  SettingsStore current;
  SettingsStore legacy;
  // Saves of each run: finish count, then a new hi-score, then a medal.
  const int64_t expectedSaves[] = {3, 2, 1, 2};
  for (size_t i = 0; i < std::size(runs); ++i) {
    recordCompletion(current, runs[i]);
    const int64_t before = legacy.saveCount();
    const CompletionRecord record = recordLegacyCompletion(legacy, runs[i]);
    // The count keeps growing over the life of the store, so the difference isolates the saves of
    // this run.
    EXPECT_EQ(legacy.saveCount() - before, expectedSaves[i]) << "run " << i;
    EXPECT_EQ(listing(legacy), listing(current)) << "run " << i;
    // It reports no unlocked level and gives no verdict text.
    EXPECT_FALSE(record.nextLevelUnlocked) << "run " << i;
    EXPECT_TRUE(record.verdict.empty()) << "run " << i;
  }
}

TEST(LegacyCompletionRecord, NamesAMissingMedalNone) {
  SettingsStore store;
  const CompletionRecord record = recordLegacyCompletion(store, level9(10, 5));
  EXPECT_EQ(record.gotMedal, "none");
  EXPECT_EQ(record.stars, 0);
  // The same store is used again, so the earlier finish without a medal does not stand in the way
  // of a later gold.
  EXPECT_EQ(recordLegacyCompletion(store, level9(300, 5)).gotMedal, "gold");
}

}  // namespace
}  // namespace bb
