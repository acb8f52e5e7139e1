/*
 * Checks the level's HUD: its count of bricks and the completion that follows from it, the bonus
 * allowance, pausing, and the stored sound and music switches. A test that needs a running level
 * prepares bricks, limits or stored values first, then calls open() and steps frames, since the
 * count and completion are settled as frames run. Many tests then call the HUD directly and read
 * its fields, the paddle's pause flags or the clips played, instead of playing a real game.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/PlayFixture.h"

namespace bb::test {
namespace {

struct GameHUDTest : ::testing::Test, PlayFixture {
  // This is the HUD's own list, not a copy, so it shrinks as bricks are reported gone.
  std::vector<Brick*>& brickList() { return field<std::vector<Brick*>>(*hud, "_brickList"); }
  // Lays the bricks in rows of ten, so none share a place: brick 13 is column 3 of row 1, at x =
  // -12 + 7.2 = -4.8 and y = 5.
  void addBricks(int n, const char* tag = "Red Block") {
    for (int i = 0; i < n; ++i)
      brick(tag, {-12.f + 2.4f * static_cast<float>(i % 10), 6.f - static_cast<float>(i / 10), 0});
  }
  // Down in one frame, up in the next.
  void tap(Key key) {
    nextInput.press(key);
    frames(1);
    nextInput.release(key);
    frames(1);
  }
};

TEST_F(GameHUDTest, TheCensusCountsColouredBricksOnly) {
  const char* tags[] = {"Green Block",  "Red Block",   "Yellow Block", "Blue Block",
                        "Purple Block", "Black Block", "White Block"};
  for (int i = 0; i < 7; ++i) brick(tags[i], {-12.f + 3.f * static_cast<float>(i), 5, 0});
  brick("Grey Block", {0, 0, 0});
  // A burst effect carries a brick's tag but is no brick.
  root("green brick xplode", "Green Block");
  // Nine tagged objects stand here before the count is taken; the grey brick and the effect must
  // both be passed over to give seven.
  open();
  frames(1);
  EXPECT_EQ(hud->getBlockCount(), 7);
  EXPECT_EQ(brickList().size(), 7u);
  EXPECT_FALSE(hud->isLevelComplete());
}

TEST_F(GameHUDTest, ALevelWithoutCountableBricksCompletesInTheFirstAfterFrame) {
  brick("Grey Block", {0, 0, 0});
  open();
  // Opening alone does not complete the level, even with nothing to count; a frame has to run
  // first.
  EXPECT_FALSE(hud->isLevelComplete());
  frames(1);
  EXPECT_TRUE(hud->isLevelComplete());
  // The paddle waits out its countdown, then completes the level once and
  // holds every ball.
  EXPECT_FALSE(hud->levelCompleteCanvas->enabled());
  pastCountDown();
  EXPECT_TRUE(player->isGamePausedLevelComplete());
  EXPECT_TRUE(hud->levelCompleteCanvas->enabled());
  EXPECT_EQ(plays("hi_score"), 1);
  // More frames with the level still complete must not play the fanfare again.
  frames(5);
  EXPECT_EQ(plays("hi_score"), 1);
  for (Ball* b : balls()) EXPECT_EQ(b->gameObject().getComponent<Rigidbody2D>()->velocity(), (Vec2{0, 0}));
}

TEST_F(GameHUDTest, TheLastBrickCompletesTheLevelInTheFollowingAfterFrame) {
  addBricks(2);
  open();
  frames(1);
  // Loops over a copy because each report takes its brick off the list, which would upset a loop
  // over the list itself.
  for (Brick* b : std::vector<Brick*>(brickList())) hud->decreaseBlockCount({}, b);
  // A third report for two bricks: the count goes 2, 1, 0 and then stays at 0.
  hud->decreaseBlockCount({}, nullptr);
  EXPECT_EQ(hud->getBlockCount(), 0);  // never below
  EXPECT_FALSE(hud->isLevelComplete());
  frames(1);
  EXPECT_TRUE(hud->isLevelComplete());
}

TEST_F(GameHUDTest, ACountThatRunsAheadOfTheBricksIsResynchronised) {
  addBricks(3);
  open();
  frames(1);
  Brick* first = brickList()[0];
  // Reported without themselves: the list keeps them.
  hud->decreaseBlockCount({}, nullptr);
  // Two reports without a brick take the count from 3 to 1 while the list still holds three.
  hud->decreaseBlockCount({}, nullptr);
  EXPECT_EQ(hud->getBlockCount(), 1);
  hud->decreaseBlockCount({}, first);
  EXPECT_EQ(brickList().size(), 2u);
  EXPECT_EQ(hud->getBlockCount(), 2);  // fell to 0 with two left: back to two
  frames(1);
  EXPECT_FALSE(hud->isLevelComplete());
  // However many extra reports come, the count never shows 0 (or less)
  // while bricks are left.
  for (int i = 0; i < 5; ++i) {
    // This brick has already left the list, so the report can lower the count but cannot shorten
    // the list.
    hud->decreaseBlockCount({}, first);  // no longer listed
    EXPECT_GE(hud->getBlockCount(), 1);
  }
  EXPECT_EQ(brickList().size(), 2u);
}

TEST_F(GameHUDTest, TheAllowanceFollowsTheBricksLeft) {
  addBricks(23);
  hud->powerupsSoftLimit = 5;
  open();
  frames(1);
  EXPECT_EQ(hud->noOfBombsAtOnceAllowed, 4);
  EXPECT_TRUE(hud->canGetBonus());
  struct Step {
    int bricksLeft;
    int32_t allowance;
  };
  // The pairs 20 and 19, 10 and 9, 5 and 4 sit on either side of a change in the allowance. The
  // counts must fall from step to step, as the loop below can only take bricks away.
  const Step steps[] = {{20, 4}, {19, 3}, {10, 2}, {9, 1}, {5, 1}, {4, 0}, {1, 0}};
  for (const Step& s : steps) {
    while (hud->getBlockCount() > s.bricksLeft) hud->decreaseBlockCount({}, brickList().back());
    EXPECT_EQ(hud->noOfBombsAtOnceAllowed, s.allowance) << s.bricksLeft;
  }
  // With one brick left bonuses are refused, and both requests must give null instead of an
  // object.
  EXPECT_FALSE(hud->canGetBonus());
  EXPECT_EQ(hud->gimmeaBomb({}), nullptr);
  EXPECT_EQ(hud->gimmeaPowerup({}), nullptr);
}

TEST_F(GameHUDTest, EscapePausesOnlyWhileNoPauseFlagIsUp) {
  keepLevelRunning();
  open();
  frames(2);
  // With the death flag up, Escape must neither pause nor click.
  player->setGamePausedDeath(true);
  tap(Key::Escape);
  EXPECT_FALSE(player->isGamePaused());
  EXPECT_EQ(plays("button"), 0);

  player->setGamePausedDeath(false);
  tap(Key::Escape);
  EXPECT_TRUE(player->isGamePaused());
  EXPECT_EQ(services.time.timeScale, 0);
  EXPECT_EQ(hud->popupHeaderText->text(), "PAUSED");
  EXPECT_TRUE(hud->gamePausedPopupCanvas->enabled());
  EXPECT_FALSE(hud->pauseButton->activeSelf());
  EXPECT_GE(plays("button"), 1);

  // The count so far is the base, so the test does not depend on how many clicks one pause makes;
  // a second Escape must add none.
  const int clicks = plays("button");
  tap(Key::Escape);
  EXPECT_EQ(plays("button"), clicks);
}

TEST_F(GameHUDTest, SendingTheAppAwayPausesAPlayingLevel) {
  keepLevelRunning();
  open();
  hud->onApplicationPause(true);  // before the session started: nothing to pause
  EXPECT_FALSE(player->isGamePaused());
  frames(1);
  // False means the app came back, which must not pause. The true call that follows is the same as
  // the one before the first frame, so only the started session makes the difference.
  hud->onApplicationPause(false);
  EXPECT_FALSE(player->isGamePaused());
  hud->onApplicationPause(true);
  EXPECT_TRUE(player->isGamePaused());
}

TEST_F(GameHUDTest, PaddleBonusShowsTheSizeStepOutOfThree) {
  keepLevelRunning();
  open();
  frames(1);
  struct Case {
    int32_t size;
    Sprite* face;
    bool textShown;
    const char* text;
  };
  // The sign picks the face and the text shows the size without it, so -2 reads "2 / 3" on the
  // decrease face. Size 0 hides the text, so its wording is not checked.
  const Case cases[] = {
      {2, hud->paddleBonusIncrease, true, "2 / 3"},  {3, hud->paddleBonusIncrease, true, "3 / 3"},
      {-2, hud->paddleBonusDecrease, true, "2 / 3"}, {-1, hud->paddleBonusDecrease, true, "1 / 3"},
      {0, hud->paddleBonusDisabled, false, nullptr},
  };
  for (const Case& c : cases) {
    hud->paddleBonus(c.size);
    EXPECT_EQ(hud->paddleBonusImage->sprite(), c.face) << c.size;
    EXPECT_EQ(hud->paddleBonusTime->enabled(), c.textShown) << c.size;
    if (c.text) {
      EXPECT_EQ(hud->paddleBonusTime->text(), c.text);
    }
  }
  hud->paddleBonus(-2);
  // The marker would be overwritten if the HUD wrote the text again. The call before it is needed
  // because the table ended on size 0.
  hud->paddleBonusTime->setText("marker");
  hud->paddleBonus(-2);  // the same step again changes nothing
  EXPECT_EQ(hud->paddleBonusTime->text(), "marker");
}

TEST_F(GameHUDTest, AFirstRunSwitchesSoundAndMusicOnAndStartsTheMusic) {
  keepLevelRunning();
  open();
  frames(1);
  EXPECT_EQ(store.getString("sound"), "on");
  EXPECT_EQ(store.getString("music"), "on");
  EXPECT_GE(store.saveCount(), 2);
  EXPECT_TRUE(hud->soundOn);
  EXPECT_TRUE(hud->musicOn);
  ASSERT_NE(hud->gameMusic, nullptr);
  EXPECT_TRUE(hud->gameMusic->isPlaying());
  // Either of the two clips may be playing, so the test accepts both.
  EXPECT_TRUE(hud->gameMusic->clip() == hud->gameMusicClips[0] || hud->gameMusic->clip() == hud->gameMusicClips[1]);
  EXPECT_FLOAT_EQ(hud->musicVolume, 0.6f);
  EXPECT_EQ(hud->scoreText->text(), "0");
  EXPECT_EQ(hud->livesImage->sprite(), hud->livesSprites[5]);
  EXPECT_FALSE(hud->lightsOutBonusText->enabled());
  EXPECT_EQ(hud->levelGoldScoreLimits.size(), 21u);
  EXPECT_EQ(hud->levelGoldScoreLimits[1], 1500);
  EXPECT_EQ(hud->levelGoldScoreLimits[14], 1550);
}

TEST_F(GameHUDTest, OnlyTheExactTextOnMeansOn) {
  struct Case {
    const char* stored;
    bool on;
  };
  const Case cases[] = {{"on", true}, {"off", false}, {"", false}, {"ON", false}};
  for (const Case& c : cases) {
    // The switches are asked without open(), so the answer comes from the store as it stands at
    // the call.
    store.setString("sound", c.stored);
    store.setString("music", c.stored);
    EXPECT_EQ(hud->isSoundOn(), c.on) << c.stored;
    EXPECT_EQ(hud->isMusicOn(), c.on) << c.stored;
  }
  // A missing key reads as off here; it is opening a level that fills in "on" for a first run.
  store.deleteKey("sound");
  EXPECT_FALSE(hud->isSoundOn());
}

TEST_F(GameHUDTest, StoredSwitchesAreReadNotRewritten) {
  store.setString("sound", "off");
  store.setString("music", "off");
  keepLevelRunning();
  open();
  frames(1);
  EXPECT_FALSE(hud->soundOn);
  EXPECT_FALSE(hud->musicOn);
  EXPECT_FALSE(hud->gameMusic->isPlaying());
  // No save at all shows that the defaults of a first run were not written over the stored "off".
  EXPECT_EQ(store.saveCount(), 0);
}

TEST_F(GameHUDTest, TheLivesViewFollowsThePaddlesLives) {
  keepLevelRunning();
  open();
  frames(1);
  // The sprite index follows the lives: a new level shows livesSprites[5], and three fewer gives 5
  // - 3 = 2.
  player->changeLives(-3);
  hud->updateLivesView();
  EXPECT_EQ(hud->livesImage->sprite(), hud->livesSprites[2]);
}

}  // namespace
}  // namespace bb::test
