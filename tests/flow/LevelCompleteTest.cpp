/*
 * Plays level scenes to their end and checks the popup's texts and sprites, the values saved, the
 * frozen level and the quietened music. Runs go through completeWith, which clears the bricks,
 * overwrites the player's score and lives and runs one frame, in which the completion happens. The
 * store belongs to the fixture and outlives each scene, so levels finished within one test build
 * on each other's saved results, while every test starts with a fresh store.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "flow/LevelSceneTest.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "progress/LevelCatalogue.h"
#include "progress/ProgressKeys.h"

namespace bb::test {
namespace {

// Ends in a slash so that an element's name can be appended directly; kCompletePopup is the same
// path without it.
constexpr const char* kLines = "HUD/Canvas/Level Complete/";

struct LevelComplete : LevelSceneTest {
  std::string line(const std::string& name) const { return textOf(kLines + name); }
  bool lineShown(const std::string& name) const { return shown(kLines + name); }
  // Level `level` played to its end with `score` and `lives`.
  void finish(int level, int32_t score, int32_t lives) {
    // Builds a new scene and points hud and player at its objects, so pointers taken from an
    // earlier run must not be used after this. The store is kept.
    openLevel(level);
    pastCountDown();
    completeWith(score, lives);
    // A fatal failure here ends only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(shown(kCompletePopup));
  }
};

struct RatingCase {
  const char* name;
  int level;
  int32_t score;
  int32_t lives;
  // From 0 to 3. It picks the stars sprite and is also the grade of the one medal expected in the
  // store, with 1 for bronze and 3 for gold.
  int stars;
  // The HUD keeps this as text, so a run without a medal is the word "false" and not a bool.
  const char* gotMedal;
  const char* verdict;
};
// GoogleTest finds this by its name and signature and prints the case's name in failures instead
// of the struct's raw bytes.
void PrintTo(const RatingCase& c, std::ostream* out) { *out << c.name; }

struct Rating : LevelComplete, ::testing::WithParamInterface<RatingCase> {};

// Level 9 aims at 200 (thirds and halves round down: 66, 100); level 14 at
// 1550 (775 is exactly half).
TEST_P(Rating, GivesItsStarsVerdictAndMedal) {
  const RatingCase& c = GetParam();
  finish(c.level, c.score, c.lives);
  EXPECT_EQ(spriteOf(std::string(kLines) + "Stars"), "ui/stars" + std::to_string(c.stars));
  EXPECT_EQ(line("Verdict"), c.verdict);
  // The type given to field must be exactly the member's own, because the helper casts the address
  // without checking it.
  EXPECT_EQ(field<std::string>(*hud, "_gotMedal"), c.gotMedal);
  const Medal medals[] = {Medal::Bronze, Medal::Silver, Medal::Gold};
  // Only the medal just earned may be stored, not the lesser ones below it. With 2 stars the
  // silver key holds its marker while the bronze and gold keys are absent; with 0 stars all three
  // are absent.
  for (int grade = 1; grade <= 3; ++grade) {
    const std::string key = medalKey(c.level, medals[grade - 1]);
    if (grade == c.stars) {
      EXPECT_EQ(store.getInt(key), medalMarker(medals[grade - 1])) << key;
    } else {
      EXPECT_FALSE(store.hasKey(key)) << key;
    }
  }
  EXPECT_EQ(line("Header/Text"), "Level " + std::to_string(c.level) + " Completed!");
  // The table is indexed by the level number itself, so level 9 reads entry 9, not entry 8.
  EXPECT_EQ(line("Target Score/Value"),
            std::to_string(levelCatalogue().levelGoldScoreLimits[static_cast<size_t>(c.level)]));
  EXPECT_EQ(line("Your Score/Value"), std::to_string(c.score));
  EXPECT_EQ(line("Balls Left/Value"), std::to_string(c.lives) + " / 5");
}

// The rows sit on both sides of the limits. On level 9, 65 points earn nothing and 66 one star; at
// the full 200, 4 balls left give gold and 3 only silver. The verdict differs by what held the run
// back: score, balls or both.
INSTANTIATE_TEST_SUITE_P(
    Levels, Rating,
    ::testing::Values(
        RatingCase{"gold", 9, 200, 4, 3, "gold",
                   "Awesome, you played well enough to deserve a full 3-star rating! Keep it up!"},
        RatingCase{"silverFullScore", 9, 200, 3, 2, "silver",
                   "Two stars out of three is nothing to sneeze at! If you finished the level with more balls left, "
                   "all three stars would've been yours!"},
        RatingCase{"silverLowScore", 9, 100, 4, 2, "silver",
                   "Dangit! Two stars is a good rating, but by gaining a better score you would've scored all three!"},
        RatingCase{"silverLowScoreThreeLives", 9, 199, 3, 2, "silver",
                   "You need a better score and you have to have more balls left for a 3-star rating. Still, 2 stars "
                   "is great!"},
        RatingCase{"bronzeHalfScoreAtHalf", 14, 775, 2, 1, "bronze",
                   "Your score is enough for two stars, but you lost too many balls! Still, one star is better than "
                   "nothing, no?"},
        RatingCase{"bronzeAtAThird", 9, 66, 5, 1, "bronze",
                   "Although you played well enough otherwise, your score wasn't quite enough for two stars. A single "
                   "star is still good!"},
        RatingCase{"bronzeFewLives", 9, 66, 2, 1, "bronze",
                   "You need to step up your game if you want to get two stars, but one is still pretty good!"},
        RatingCase{"none", 9, 65, 5, 0, "false",
                   "You finished the level but didn't earn any stars :( Better luck next time!"}),
    [](const ::testing::TestParamInfo<RatingCase>& c) { return std::string(c.param.name); });

// All four runs share one store, so each expectation depends on the runs before it and their order
// matters.
TEST_F(LevelComplete, RepeatedCompletionsCountUpKeepTheBestAndAddMedals) {
  finish(3, 1500, 5);
  EXPECT_EQ(line("Finished Times"), "You have finished this level 1 time(s)");
  EXPECT_TRUE(lineShown("New Hi-Score"));
  EXPECT_TRUE(lineShown("Next Level Unlocked"));
  EXPECT_EQ(line("Hi-Score/Value"), "1500");
  EXPECT_EQ(store.getInt("level4"), 1);

  // A lower score: counted, but neither new nor unlocking anything.
  finish(3, 500, 1);
  EXPECT_EQ(line("Finished Times"), "You have finished this level 2 time(s)");
  EXPECT_FALSE(lineShown("New Hi-Score"));
  EXPECT_FALSE(lineShown("Next Level Unlocked"));
  EXPECT_EQ(line("Hi-Score/Value"), "1500");
  EXPECT_EQ(store.getInt("level3hiscore"), 1500);
  EXPECT_EQ(store.getInt("level3goldmedal"), kGoldMarker);
  // The weaker run adds its bronze beside the gold of the first run, and medalOf still answers
  // with the better one.
  EXPECT_EQ(store.getInt("level3bronzemedal"), kBronzeMarker);
  EXPECT_EQ(medalOf(store, 3), Medal::Gold);

  // Equal is not better.
  finish(3, 1500, 5);
  EXPECT_FALSE(lineShown("New Hi-Score"));
  EXPECT_FALSE(field<bool>(*hud, "_hiScore"));
  EXPECT_EQ(line("Finished Times"), "You have finished this level 3 time(s)");

  // One point above the stored 1500 is enough to count as a new best.
  finish(3, 1501, 5);
  EXPECT_TRUE(lineShown("New Hi-Score"));
  EXPECT_EQ(line("Hi-Score/Value"), "1501");
}

TEST_F(LevelComplete, HappensOnceWithOneSave) {
  openLevel(1);
  pastCountDown();
  // Read after the count-down, so that saves made while opening the level do not count towards the
  // completion's single one.
  const int64_t saves = store.saveCount();
  completeWith(300, 5);
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_TRUE(player->isGamePausedLevelComplete());
  // For two more seconds there are still no bricks left, so a completion that was triggered by
  // that alone would save, count and play its sound again.
  frames(120);
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_EQ(store.getInt("level1finishtimes"), 1);
  EXPECT_EQ(plays("hi_score"), 1);
}

// The level stays still without stopping time: the balls are held, the
// paddle takes no steering, and the in-play HUD slides away.
TEST_F(LevelComplete, TheLevelFreezesAtFullSpeedAndTheHudLeaves) {
  openLevel(1);
  pastCountDown();
  // Lets the ball travel for a third of a second, so that it is caught in flight and not at its
  // serve.
  frames(20);
  Ball* ball = ballInPlay();
  ASSERT_NE(ball, nullptr);
  completeWith(300, 5);
  EXPECT_EQ(services.time.timeScale, 1);
  EXPECT_FALSE(shown(kPauseButton));
  EXPECT_EQ(part<Animator>("HUD/Canvas").lastTrigger(), "takeFromView");
  // Both positions are taken after the completing frame and compared exactly a second later: a
  // held object may not drift at all.
  const Vec3 ballAt = ball->transform().position();
  const Vec3 paddleAt = player->transform().position();
  InputFrame none;
  // Full steering to one side for the whole second, which would move a paddle that still listened.
  input.setAxisOverride("LeftStickHorizontal", 1);
  frames(60, none);
  input.clearAxisOverride("LeftStickHorizontal");
  EXPECT_EQ(ball->transform().position(), ballAt);
  EXPECT_EQ(player->transform().position(), paddleAt);
  const RectTransform& bar = element("HUD/Canvas/Top Bar");
  EXPECT_GE(bar.anchoredPosition().y, 60);  // above the screen's top edge
  EXPECT_EQ(bar.alpha(), 0);
}

TEST_F(LevelComplete, TheMusicIsQuietForFiveSeconds) {
  openLevel(1);
  pastCountDown();
  const float sceneVolume = hud->musicVolume;
  // If the scene's own volume were 0.05 or less, the quiet spell could not be told from normal
  // play.
  ASSERT_GT(sceneVolume, 0.05f);
  completeWith(300, 5);
  EXPECT_FLOAT_EQ(musicVolume(), 0.05f);
  // The completing frame has already run, so this check falls at 295 frames, about 4.92 s, and the
  // next at 307, about 5.12 s. The two enclose the five-second mark.
  frames(294);  // 4.9 s
  EXPECT_FLOAT_EQ(musicVolume(), 0.05f);
  frames(12);
  EXPECT_FLOAT_EQ(musicVolume(), sceneVolume);
}

// The first level has no previous one and the last no next one; a level
// between keeps both buttons as the scene made them.
TEST_F(LevelComplete, TheEndsOfTheLevelListDisableTheirButton) {
  struct Case {
    int level;
    bool previous;
    bool next;
  };
  // Level 20 comes from the same scene file as level 1, so differences between the buttons come
  // from the level's number, not from the scene.
  for (const Case& c : {Case{1, false, true}, Case{20, true, false}, Case{5, true, true}}) {
    finish(c.level, 300, 5);
    const std::string buttons = kCompleteButtons;
    EXPECT_EQ(spriteOf(buttons + "Previous/Icon"), c.previous ? "ui/icon_prev" : "ui/icon_prev_disabled") << c.level;
    EXPECT_EQ(spriteOf(buttons + "Next/Icon"), c.next ? "ui/icon_next" : "ui/icon_next_disabled") << c.level;
    // click answers false for a button that cannot be clicked. Scene changes are only noted by the
    // recorder, so the same scene can take both clicks.
    EXPECT_EQ(click(buttons + "Previous"), c.previous) << c.level;
    EXPECT_EQ(click(buttons + "Next"), c.next) << c.level;
  }
  // Level 20 unlocks a level no screen offers, like any other.
  EXPECT_EQ(store.getInt("level21"), 1);
}

}  // namespace
}  // namespace bb::test
