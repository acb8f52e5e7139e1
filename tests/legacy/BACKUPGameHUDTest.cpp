/*
 * Runs the older HUD in a hand-built level and checks what it draws, stores and does to the game.
 * The tests add bricks, open the level and step it; each step is a frame followed by an interface
 * pass, and the assertions read the rectangles and texts of the latest pass. Clicks go to the
 * expected rectangles, so the layout constants serve both as expectations and as the way to press
 * buttons. Bricks and balls are mostly stood in for by direct calls on the session and the player,
 * while window changes still need a step to become visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "legacy/LegacyHudFixture.h"
#include "legacy/LegacyMenuFixture.h"
#include "progress/ProgressKeys.h"

namespace bb::test {
namespace {

// At 1280x720 with 24-pixel window borders: buttons are 122.5 pixels square,
// the pause, death and game-over windows sit at (320, 180, 640, 360) with
// their button area at (24, 96, 592, 240) inside, and the level-complete
// window at (320, 120, 640, 480).
constexpr float kB = 122.5f;
// A third of the screen wide and centred: 640 - 213.33 puts the left edge at about 426.67.
const Rect kScoreBox{1280 / 2.f - 1280 / 3.f / 2, 5, 1280 / 3.f, 60};
// Five pixels from the top and right edges: 1280 - 122.5 - 5 = 1152.5.
const Rect kPauseButton{1152.5f, 5, kB, kB};
// The lower four buttons touch and make a 490-pixel row, centred in the 592-pixel area: 320 + 24 +
// 51 = 395. The upper three are spread over the same 490 pixels, which leaves gaps of 61.25. The
// second row starts one button height down, at 276 + 122.5. Tests pick buttons by index, so the
// order matters.
const std::vector<Rect> kPauseWindowButtons = {  // back, play, restart, home, music, sound, quit
    {395, 276, kB, kB},       {578.75f, 276, kB, kB}, {762.5f, 276, kB, kB},   {395, 398.5f, kB, kB},
    {517.5f, 398.5f, kB, kB}, {640, 398.5f, kB, kB},  {762.5f, 398.5f, kB, kB}};
// One row, centred in the height of the button area: 276 + (240 - 122.5) / 2 = 334.75.
const std::vector<Rect> kGameOverButtons = {  // back, restart, quit
    {395, 334.75f, kB, kB},
    {578.75f, 334.75f, kB, kB},
    {762.5f, 334.75f, kB, kB}};
// Spread over the full 592 pixels, from 344 to 936, with gaps of 112.25. The next-level button has
// to stay last, since a test drops or clicks the last entry.
const std::vector<Rect> kLevelCompleteButtons = {  // back, restart, next level
    {344, 456, kB, kB},
    {578.75f, 456, kB, kB},
    {813.5f, 456, kB, kB}};

// The sizes are asserted first because the loop indexes both lists. Rectangles are compared in
// drawing order, so the right buttons in the wrong order fail too.
void expectRects(const std::vector<Rect>& drawn, const std::vector<Rect>& expected) {
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_TRUE(near(drawn[i], expected[i])) << "#" << i << " at (" << drawn[i].x << ", " << drawn[i].y << ")";
  }
}

struct LegacyHudTest : ::testing::Test, LegacyHudFixture {
  // Build index 2 is level 1, which is why the tests read the records of level 1 by default.
  explicit LegacyHudTest(int buildIndex = 2) : LegacyHudFixture(buildIndex) {}
  // Rows of twelve, 2.4 apart from x = -14.4, each row one unit below the last. Brick 12 starts
  // the second row at (-14.4, 6.5).
  void addBricks(int n, const char* tag) {
    for (int i = 0; i < n; ++i) {
      brick(tag, {-14.4f + 2.4f * static_cast<float>(i % 12), 7.5f - static_cast<float>(i / 12), 0});
    }
  }
  // Searches the labels of the latest interface pass, so a step must come after the change being
  // tested. The list is kept in a local because labels() builds a new one on each call and both
  // iterators must come from the same one.
  bool hasLabel(const std::string& text) {
    const auto all = labels();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
};

TEST_F(LegacyHudTest, TheScoreBoxPadsToFiveDigitsAfterABlank) {
  keepLevelRunning();
  open();
  step();
  struct Case {
    int32_t score;
    const char* text;
  };
  for (const Case& c : {Case{0, " 00000"}, Case{7, " 00007"}, Case{123, " 00123"}, Case{99999, " 99999"},
                        Case{100000, " 100000"}, Case{123456, " 123456"}}) {
    // changeScore takes a difference, so the current score is subtracted to land exactly on the
    // case's value.
    player->changeScore(c.score - player->getScore());
    session().updateScoreView();  // as the balls call it
    EXPECT_EQ(legacy->scoreText(), c.text) << c.score;
  }
  // The text is already right after updateScoreView; this step draws it, and the score box must
  // come first in the pass.
  step();
  const Drawn box = drawn().front();
  EXPECT_EQ(box.kind, Kind::Box);
  EXPECT_TRUE(near(box.rect, kScoreBox));
  EXPECT_EQ(box.text, " 123456");
}

TEST_F(LegacyHudTest, TheAllowanceIsCappedByTheHardLimitAndTheBadgePoolIsNotTripled) {
  addBricks(12, "Red Block");
  addBricks(3, "White Block");  // not counted
  // Twelve counted bricks divided by the soft limit of 2 would allow 6, which the hard limit cuts
  // to 4.
  hud->powerupsSoftLimit = 2;
  hud->powerupsHardLimit = 4;
  open();
  step();
  EXPECT_EQ(legacy->getBlockCount(), 12);
  EXPECT_EQ(legacy->noOfBombsAtOnceAllowed, 4);  // not 12 / 2
  EXPECT_EQ(hud->noOfBombsAtOnceAllowed, 4);     // where the bricks ask
  EXPECT_EQ(field<std::vector<Powerup*>>(*hud, "_powerUps").size(), 4u);
  EXPECT_TRUE(legacy->canGetBonus());

  // Below the cap the bricks left decide.
  for (int i = 0; i < 7; ++i) session().decreaseBlockCount({}, nullptr);
  EXPECT_EQ(legacy->noOfBombsAtOnceAllowed, 2);
  EXPECT_EQ(hud->noOfBombsAtOnceAllowed, 2);
}

TEST_F(LegacyHudTest, OnlyTheFiveCountedColoursCountDown) {
  GameObject& black = brick("Black Block", {0, 3, 0});
  GameObject& red = brick("Red Block", {3, 3, 0});
  keepLevelRunning();
  open();
  step();
  ASSERT_EQ(legacy->getBlockCount(), 2);
  // The brick passed in decides: a black one leaves the count alone, a red one lowers it, and a
  // null one lowers it as well.
  session().decreaseBlockCount({}, black.getComponent<Brick>());
  EXPECT_EQ(legacy->getBlockCount(), 2);
  session().decreaseBlockCount({}, red.getComponent<Brick>());
  EXPECT_EQ(legacy->getBlockCount(), 1);
  session().decreaseBlockCount({}, nullptr);
  session().decreaseBlockCount({}, nullptr);
  EXPECT_EQ(legacy->getBlockCount(), 0);  // never below
}

// With no counted colour in the scene the level is complete as soon as the HUD has run a step, but
// nothing is recorded until the paddle raises its flag.
TEST_F(LegacyHudTest, ASceneOfBlackAndWhiteBricksCompletesAndIsRecordedOnce) {
  addBricks(2, "Black Block");
  addBricks(2, "White Block");
  open();
  EXPECT_FALSE(session().isLevelComplete());
  step();
  EXPECT_TRUE(legacy->isLevelComplete());
  EXPECT_TRUE(session().isLevelComplete());  // what the paddle asks

  // The paddle waits out its countdown, then raises the flag; the next
  // pass does the bookkeeping and opens the window.
  for (int i = 0; i < 185; ++i) step();
  ASSERT_TRUE(player->isGamePausedLevelComplete());
  EXPECT_EQ(store.getInt(levelKey(2)), 1);
  EXPECT_EQ(store.getInt(finishTimesKey(1)), 1);
  EXPECT_TRUE(store.hasKey(hiScoreKey(1)));
  EXPECT_FALSE(store.hasKey(medalKey(1, Medal::Bronze)));
  EXPECT_EQ(legacy->gotMedal(), "none");
  EXPECT_TRUE(hasLabel("LEVEL COMPLETE!"));
  // Box 0 is the score box, so the window's text is box 1.
  EXPECT_EQ(boxText(1), "Your effort wasn't enough for any stars.\nYou got a new HiScore! Sweet!");
  EXPECT_EQ(plays("hi_score"), 1);
  // The window stays up for 30 more passes; bookkeeping done on every pass would raise the finish
  // count and replay the sound.
  steps(30);
  EXPECT_EQ(store.getInt(finishTimesKey(1)), 1);
  EXPECT_EQ(plays("hi_score"), 1);
}

TEST_F(LegacyHudTest, TheCompletionRatesAgainstTheFirstReleasesTargetsAndSavesEachWrite) {
  addBricks(1, "White Block");
  open();
  step();
  player->changeScore(1800);  // level 1's old target; the new one is 1500
  // Taken after the score change, so the difference covers only the completion. The exact count of
  // 3 also fails if anything else saves during the 185 steps.
  const int64_t saves = store.saveCount();
  for (int i = 0; i < 185; ++i) step();
  ASSERT_TRUE(player->isGamePausedLevelComplete());
  // Reaching the target exactly is enough for gold.
  EXPECT_EQ(legacy->gotMedal(), "gold");
  EXPECT_TRUE(hasMedal(store, 1, Medal::Gold));
  EXPECT_EQ(store.getInt(hiScoreKey(1)), 1800);
  EXPECT_EQ(store.saveCount() - saves, 3);  // finish count, hi-score, medal
  EXPECT_EQ(boxText(1), "You got 3 out of 3 stars! Outstanding!\nYou got a new HiScore! Sweet!");
}

struct LegacyHudAtLevel : LegacyHudTest, ::testing::WithParamInterface<int> {
  // GetParam is static and GoogleTest sets the parameter before it builds the fixture, so it can
  // already be used to choose the scene here.
  LegacyHudAtLevel() : LegacyHudTest(levelBuildIndex(GetParam())) {}
};

TEST_P(LegacyHudAtLevel, TheLevelCompleteWindowOffersTheNextLevelUpToFourteen) {
  addBricks(1, "White Block");
  open();
  for (int i = 0; i < 185; ++i) step();
  ASSERT_TRUE(player->isGamePausedLevelComplete());
  const int level = GetParam();
  std::vector<Rect> expected = kLevelCompleteButtons;
  // Level 15 has no next level, so the last button is dropped from the expected list.
  if (level == 15) expected.pop_back();
  expectRects(buttons(), expected);

  if (level == 15) return;
  click(expected.back());
  EXPECT_EQ(store.getInt(kLoadLevelKey), levelBuildIndex(level + 1));  // the menu opens its information
  EXPECT_EQ(app.loadedIndices, std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Levels, LegacyHudAtLevel, ::testing::Values(14, 15));

TEST_F(LegacyHudTest, ALostBallRaisesTheDeathFlagAndTheLastLifeIsToldApart) {
  keepLevelRunning();
  open();
  step();
  for (int lives : {3, 1}) {
    // changeLives takes a difference too, so this sets the lives to 3 and then to 1, whatever the
    // previous round left.
    player->changeLives(lives - player->getLives());
    session().playerDied();  // as the ball roster calls it
    EXPECT_TRUE(player->isGamePausedDeath());
    step();
    EXPECT_TRUE(hasLabel(lives == 1 ? "This is your last life!" : "Oh no, you lost a life!"));
    EXPECT_EQ(drawn().front().text, " 00000");
    expectRects(buttons(), kPauseWindowButtons);

    click(kPauseWindowButtons[1]);  // play
    EXPECT_FALSE(player->isGamePausedDeath());
    EXPECT_NE(ballInPlay(), nullptr);
    // Docks the balls so that the second round does not begin with the ball that play has just
    // released.
    for (Ball* b : balls()) b->dockBall();
  }
  // One wait of 50 for each of the two presses of play.
  EXPECT_EQ(app.waits, (std::vector<int>{50, 50}));
}

TEST_F(LegacyHudTest, EscapePausesThroughThePaddlesRoutineAndPlayResumes) {
  keepLevelRunning();
  open();
  steps(2);
  expectRects(buttons(), {kPauseButton});
  const int before = clicks();
  escape();
  EXPECT_TRUE(player->isGamePaused());
  EXPECT_EQ(services.time.timeScale, 0);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_TRUE(hasLabel("GAME PAUSED"));
  expectRects(buttons(), kPauseWindowButtons);

  escape();  // no second pause
  EXPECT_EQ(clicks(), before + 1);

  click(kPauseWindowButtons[1]);
  EXPECT_FALSE(player->isGamePaused());
  // Play clears the flag during the click, but the time scale is checked only after this further
  // step of the pause routine.
  step();  // the routine's last step
  EXPECT_EQ(services.time.timeScale, 1);
  expectRects(buttons(), {kPauseButton});

  // The pause button pauses too; the application going away pauses silently.
  click(kPauseButton);
  EXPECT_TRUE(player->isGamePaused());
  click(kPauseWindowButtons[1]);
  step();
  // Counted after the resume, so the click of the play button is not mistaken for one made by the
  // application pause.
  const int quiet = clicks();
  scene->sendApplicationPause(true);
  EXPECT_TRUE(player->isGamePaused());
  EXPECT_EQ(clicks(), quiet);
}

// The reverse of the popup in PopupButtonsTest, where switching sound off is silent and switching
// it on clicks.
TEST_F(LegacyHudTest, TheSoundSwitchClicksBeforeStoringItsNewValue) {
  keepLevelRunning();
  open();
  step();
  escape();
  const Rect sound = kPauseWindowButtons[5];
  int before = clicks();
  click(sound);
  EXPECT_EQ(store.getString(kSoundKey), kSwitchOff);
  EXPECT_EQ(clicks(), before + 1);  // heard: sound was still on
  before = clicks();
  click(sound);
  EXPECT_EQ(store.getString(kSoundKey), kSwitchOn);
  EXPECT_EQ(clicks(), before);  // not heard: sound was still off
}

TEST_F(LegacyHudTest, TheMusicSwitchStopsAndRestartsTheHudsOwnClip) {
  keepLevelRunning();
  open();
  step();
  EXPECT_EQ(plays("music_legacy"), 1);
  EXPECT_EQ(plays("music_level1") + plays("music_level2"), 0);  // GameHUD's music stays off
  EXPECT_EQ(store.getString(kMusicKey), kSwitchOn);
  escape();
  click(kPauseWindowButtons[4]);
  EXPECT_EQ(store.getString(kMusicKey), kSwitchOff);
  EXPECT_FALSE(legacy->gameMusic->isPlaying());
  click(kPauseWindowButtons[4]);
  // Switching music back on starts the clip again, so its play count goes from 1 to 2.
  EXPECT_EQ(plays("music_legacy"), 2);
}

TEST_F(LegacyHudTest, GameOverOffersBackRestartAndQuit) {
  keepLevelRunning();
  open();
  pastCountDown();
  for (Ball* b : balls()) {
    if (b->isActive) player->removeBall(b);
  }
  // Lose the remaining lives, one ball at a time.
  for (int guard = 0; guard < 100 && !player->isGamePausedGameOver(); ++guard) {
    step();
    if (player->isGamePausedDeath()) {
      click(kPauseWindowButtons[1]);
      for (Ball* b : balls()) {
        if (b->isActive) player->removeBall(b);
      }
    }
  }
  ASSERT_TRUE(player->isGamePausedGameOver());
  const float volume = legacy->gameMusic->volume();
  step();
  EXPECT_TRUE(hasLabel("GAME OVER MAN, GAME OVER!"));
  expectRects(buttons(), kGameOverButtons);
  // The volume was read before the game-over window was drawn, so this shows that opening the
  // window does not turn the music down.
  EXPECT_EQ(legacy->gameMusic->volume(), volume);

  click(kGameOverButtons[1]);
  // Restart loads the scene's own build index, 2.
  EXPECT_EQ(app.loadedIndices, std::vector<int>{2});
}

TEST_F(LegacyHudTest, BackWritesTheLevelForTheMenuAndLeavesTheTimeScaleAlone) {
  keepLevelRunning();
  open();
  step();
  escape();
  click(kPauseWindowButtons[0]);
  EXPECT_FALSE(player->isGamePaused());
  EXPECT_EQ(store.getInt(kLoadLevelKey), 2);
  EXPECT_EQ(app.loadedIndices, std::vector<int>{1});
  EXPECT_EQ(services.time.timeScale, 0);  // the scene goes before the routine's next step
}

// So the next level does not open frozen after back, restart or home.
TEST_F(LegacyHudTest, ALevelOpensRunning) {
  keepLevelRunning();
  // The state that back leaves behind, as the test above shows: the scale is still 0 when the next
  // scene opens.
  services.time.timeScale = 0;
  open();
  step();
  EXPECT_EQ(services.time.timeScale, 1);
}

}  // namespace
}  // namespace bb::test
