/*
 * Checks the three ways play is interrupted through the pause popup, a pause, a lost ball and game
 * over, and the player's routines behind those states and behind level completion. A pause sets
 * the time scale to 0, whereas a lost ball and game over leave it at 1 and hold play by the
 * player's flags. Clicks take effect at once, so many checks come before any frame has run; where
 * time matters, frames are stepped at 60 a second.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bonuses/BallBonus.h"
#include "flow/LevelSceneTest.h"
#include "platform/physics/Rigidbody2D.h"

namespace bb::test {
namespace {

// One of these is picked for each lost ball. A header added to or reworded in the game has to be
// changed here too, since the sets are compared whole.
const std::set<std::string> kBallLostHeaders = {
    "Oh no! You're one ball poorer!",
    "Hey ho there one goes!",
    "Awwwww nutz!",
    "You almost had it!",
    "The next ball will be a lucky one!",
    "One ball less to waste!",
    "Oh no you lost a ball!",
    "Excuse me sir, have you seen my ball?",
    "Well, you can't win every time.",
    "Man oh man, there goes a ball.",
};
constexpr const char* kHeader = "HUD/Canvas/Pause Popup/Header/Text";

struct PauseAndDeath : LevelSceneTest {
  // Stops short of the count-down, so a test that needs a ball in play has to call pastCountDown
  // first.
  void SetUp() override { openLevel(1); }
  float countDownLeft() { return field<float>(*player, "_levelCountDownTimer"); }
};

TEST_F(PauseAndDeath, PausingStopsTimeEvenTheCountDownUntilPlay) {
  // One second into a count-down of about three, leaving 121 of its 181 frames to go.
  frames(60);
  ASSERT_TRUE(click(kPauseButton));
  EXPECT_EQ(services.time.timeScale, 0);
  EXPECT_TRUE(player->isGamePaused());
  EXPECT_TRUE(shown(kPausePopup));
  EXPECT_FALSE(shown(kPauseButton));
  EXPECT_EQ(textOf(kHeader), "PAUSED");
  EXPECT_EQ(clicks(), 1);

  const float left = countDownLeft();
  // Far more than the 121 frames left, so a count-down that ran on through the pause would have
  // served a ball by now.
  frames(300);
  EXPECT_EQ(countDownLeft(), left);
  EXPECT_EQ(ballInPlay(), nullptr);

  ASSERT_TRUE(click(std::string(kPauseButtons) + "Play"));
  EXPECT_EQ(services.time.timeScale, 1);
  EXPECT_FALSE(shown(kPausePopup));
  EXPECT_TRUE(shown(kPauseButton));
  frames(1);
  EXPECT_LT(countDownLeft(), left);
  // With the 60 frames before the pause and the one after it, this makes 182, just past the 181
  // that the count-down needs.
  frames(kCountDownFrames - 60);
  EXPECT_NE(ballInPlay(), nullptr);
}

// Escape clicks, and so does the pause it asks for.
TEST_F(PauseAndDeath, EscapePausesWithTheClickOfTheKeyAndOfThePause) {
  pastCountDown();
  InputFrame escape;
  escape.press(Key::Escape);
  // frames passes the key press to the first frame only, so Escape counts as pressed once.
  frames(1, escape);
  EXPECT_TRUE(player->isGamePaused());
  EXPECT_EQ(services.time.timeScale, 0);
  EXPECT_EQ(clicks(), 2);
}

TEST_F(PauseAndDeath, ALostBallHoldsThePickupsButNotTimeAndPlayServesAtThePaddle) {
  pastCountDown();
  hud->noOfBombsAtOnceAllowed = 100;  // the bricks have taken the allowance already
  BallBonus* falling = hud->gimmeaBallBonus({3, 4, 0});
  ASSERT_NE(falling, nullptr);
  hud->launchBallBonus(falling);
  frames(2);
  // Makes sure that the freeze seen below comes from the lost ball and was not there from the
  // start.
  ASSERT_FALSE(falling->isFrozen);

  loseBall();
  EXPECT_EQ(services.time.timeScale, 1);
  EXPECT_TRUE(player->isGamePausedDeath());
  EXPECT_FALSE(player->isGamePaused());
  EXPECT_EQ(player->getLives(), 4);
  EXPECT_EQ(spriteOf("HUD/Canvas/Top Bar/Lives"), "ui/lives4");
  EXPECT_TRUE(shown(kPausePopup));
  EXPECT_FALSE(shown(kPauseButton));
  EXPECT_TRUE(kBallLostHeaders.contains(textOf(kHeader))) << textOf(kHeader);
  // Losing a ball is no button press, so the click count stays at zero until Play is pressed.
  EXPECT_EQ(clicks(), 0);

  EXPECT_TRUE(falling->isFrozen);
  const Vec3 heldAt = falling->transform().position();
  // Time runs on for two seconds, so the pickup can only stay in place because it is frozen
  // itself.
  frames(120);
  EXPECT_EQ(services.time.timeScale, 1);
  EXPECT_EQ(falling->transform().position(), heldAt);
  EXPECT_EQ(ballInPlay(), nullptr);

  // Moves the paddle while the popup is open. The new ball must appear at x = 5, where the paddle
  // is now, not where it stood when the ball was lost.
  player->transform().setPosition({5, player->transform().position().y, 0});
  ASSERT_TRUE(click(std::string(kPauseButtons) + "Play"));
  EXPECT_FALSE(player->isGamePausedDeath());
  EXPECT_FALSE(falling->isFrozen);
  EXPECT_FALSE(shown(kPausePopup));
  EXPECT_TRUE(shown(kPauseButton));
  Ball* served = ballInPlay();
  ASSERT_NE(served, nullptr);
  EXPECT_FLOAT_EQ(served->transform().position().x, 5);
  EXPECT_EQ(clicks(), 1);
}

TEST_F(PauseAndDeath, OverManyLossesEveryHeaderAppears) {
  pastCountDown();
  std::set<std::string> seen;
  // If the ten headers are equally likely, the chance that one is still missing after 300 picks is
  // about 10 * 0.9^300, or 2 in 10^13, so the random choice does not make this test flaky.
  for (int i = 0; i < 300; ++i) {
    hud->playerDied();
    seen.insert(textOf(kHeader));
  }
  EXPECT_EQ(seen, kBallLostHeaders);
}

TEST_F(PauseAndDeath, GameOverDisablesPlayAndQuietensTheMusicForSixSeconds) {
  pastCountDown();
  const float sceneVolume = hud->musicVolume;
  ASSERT_GT(sceneVolume, 0.05f);
  // Brings the lives down to 1 first, by a change of -4 when there are 5, so that the one lost
  // ball takes the last.
  loseLastLife();
  EXPECT_TRUE(player->isGamePausedGameOver());
  EXPECT_EQ(player->getLives(), 0);
  EXPECT_EQ(services.time.timeScale, 1);
  EXPECT_EQ(textOf(kHeader), "Game Over, man! Game Over!");
  EXPECT_EQ(spriteOf("HUD/Canvas/Top Bar/Lives"), "ui/lives0");
  const std::string play = std::string(kPauseButtons) + "Play";
  EXPECT_EQ(spriteOf(play), "ui/button_grey");
  EXPECT_FALSE(part<Button>(play).interactable());
  EXPECT_FALSE(click(play));
  EXPECT_FALSE(shown(kPauseButton));
  EXPECT_EQ(plays("game_over"), 1);

  EXPECT_FLOAT_EQ(musicVolume(), 0.05f);
  // No frame has run since the ball was lost, so the checks fall at 354 and 366 frames, 5.9 s and
  // 6.1 s, on either side of the six-second mark.
  frames(354);  // 5.9 s in the popup
  EXPECT_FLOAT_EQ(musicVolume(), 0.05f);
  frames(12);
  EXPECT_FLOAT_EQ(musicVolume(), sceneVolume);
  // The music's return does not close the popup.
  EXPECT_TRUE(shown(kPausePopup));
}

TEST_F(PauseAndDeath, TheSwitchesShowOnBothPopupsAndDriveTheMusic) {
  pastCountDown();
  loseBall();
  ASSERT_TRUE(hud->gameMusic->isPlaying());
  ASSERT_TRUE(click(std::string(kPauseButtons) + "Music"));
  ASSERT_TRUE(click(std::string(kPauseButtons) + "Sound"));
  EXPECT_FALSE(hud->gameMusic->isPlaying());
  EXPECT_FALSE(hud->musicOn);
  EXPECT_FALSE(hud->soundOn);
  // Only the pause popup's switches were clicked, but the completion popup has its own copies of
  // the icons, and they have to change with them.
  for (const char* popup : {kPauseButtons, kCompleteButtons}) {
    EXPECT_EQ(spriteOf(std::string(popup) + "Music/Icon"), "ui/icon_music_off") << popup;
    EXPECT_EQ(spriteOf(std::string(popup) + "Sound/Icon"), "ui/icon_sound_off") << popup;
  }
  // The switches do not change the state: the ball is still to be served.
  EXPECT_TRUE(player->isGamePausedDeath());
  ASSERT_TRUE(click(std::string(kPauseButtons) + "Music"));
  EXPECT_TRUE(hud->gameMusic->isPlaying());
  EXPECT_EQ(spriteOf(std::string(kCompleteButtons) + "Music/Icon"), "ui/icon_music_on");
}

// Each routine raises its flag at once and holds it, frame after frame,
// until someone else lowers it.
TEST_F(PauseAndDeath, TheRoutinesHoldTheirFlagUntilItIsCleared) {
  pastCountDown();
  // The scene may have other routines running, so the test compares with this count instead of
  // expecting fixed numbers.
  const size_t running = scene->routines().size();

  player->startRoutine(player->gamePausedCoroutine());
  // No frame has passed, so the routine must do its first part inside startRoutine; code that
  // reads the flag straight after starting it relies on this.
  EXPECT_TRUE(player->isGamePaused());
  EXPECT_EQ(services.time.timeScale, 0);
  frames(5);
  EXPECT_EQ(scene->routines().size(), running + 1);
  // Lowering the flag is the only signal given. The routine is gone after the next frame, with
  // time running again.
  player->setGamePaused(false);
  frames(1);
  EXPECT_EQ(scene->routines().size(), running);
  EXPECT_EQ(services.time.timeScale, 1);

  player->startRoutine(player->playerDiedCoroutine());
  EXPECT_TRUE(player->isGamePausedDeath());
  frames(5);
  player->setGamePausedDeath(false);
  frames(1);
  EXPECT_EQ(scene->routines().size(), running);

  player->startRoutine(player->gameOverCoroutine());
  // No ball was lost in this test, so it is the routine itself that takes the lives to zero.
  EXPECT_EQ(player->getLives(), 0);
  EXPECT_TRUE(player->isGamePausedGameOver());
  frames(5);
  EXPECT_EQ(scene->routines().size(), running + 1);
  // Writes the flag straight into the player's field by its name, so the string has to follow if
  // the member is renamed.
  field<bool>(*player, "_gamePausedGameOver") = false;
  frames(1);
  EXPECT_EQ(scene->routines().size(), running);
  EXPECT_EQ(services.time.timeScale, 1);
}

TEST_F(PauseAndDeath, TheLevelCompleteRoutineStopsTheBalls) {
  pastCountDown();
  frames(10);
  Ball* ball = ballInPlay();
  ASSERT_NE(ball, nullptr);
  const size_t running = scene->routines().size();
  auto* body = ball->gameObject().getComponent<Rigidbody2D>();
  // Without this, a ball that never moved would pass the check for zero velocity below.
  ASSERT_NE(body->velocity(), (Vec2{0, 0}));
  player->startRoutine(player->levelCompleteCoroutine());
  EXPECT_TRUE(player->isGamePausedLevelComplete());
  // The ball has stopped before any frame runs, so it cannot travel one step further after the
  // level is complete.
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
  frames(30);
  // Half a second later the routine is still waiting on its flag, and it ends in the frame after
  // the flag is lowered.
  EXPECT_EQ(scene->routines().size(), running + 1);
  field<bool>(*player, "_gamePausedLevelComplete") = false;
  frames(1);
  EXPECT_EQ(scene->routines().size(), running);
}

}  // namespace
}  // namespace bb::test
