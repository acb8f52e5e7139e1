/*
 * Drives the paddle through a running level frame by frame and checks the count-down, the movement
 * limits, the size steps with their undos, touch input, sound and the pause flags. Each test opens
 * the level itself, after any settings it needs beforehand. A frame is a sixtieth of a second
 * unless a length is given, so waits are counted to end just before or after something falls due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/PlayFixture.h"

namespace bb::test {
namespace {

struct PlayerTest : ::testing::Test, PlayFixture {
  void SetUp() override { keepLevelRunning(); }
  int32_t paddleSize() { return field<int32_t>(*player, "_paddleSize"); }
  float colliderWidth() { return paddle->getComponent<BoxCollider2D>()->size().x; }
};

TEST_F(PlayerTest, CountDownShowsThreeTwoOneThenServesTheFirstBallStraightUp) {
  open();
  std::vector<std::string> labels;
  for (int i = 0; i < 181 && !ballInPlay(); ++i) {
    frames(1);
    if (i == 0) paddle->transform().setPosition({4, -kPlayerY, 0});  // after the paddle reset itself
    // Only changes are recorded, so a second of the same text gives one entry. The serving frame
    // counts too, so the text must still read 1 then.
    if (labels.empty() || labels.back() != countDownText->text()) labels.push_back(countDownText->text());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(plays("countdown_short"), 3);
  EXPECT_EQ(plays("countdown_long"), 1);
  EXPECT_FALSE(countDownCanvas->enabled());
  EXPECT_NEAR(services.time.time, 3.0, 0.02);

  Ball* ball = ballInPlay();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->transform().position(), (Vec3{4, -8.5f, 0}));
  frames(3);
  const Vec2 v = ball->gameObject().getComponent<Rigidbody2D>()->velocity();
  EXPECT_FLOAT_EQ(v.x, 0);
  EXPECT_FLOAT_EQ(v.y, 10);
  EXPECT_FLOAT_EQ(ball->transform().position().x, 4);
}

TEST_F(PlayerTest, AFirstFrameLongerThanASecondBeepsOnceAndShowsTheNewSecond) {
  services.time.maximumDeltaTime = 2;
  open();
  frames(1, 1.5f);  // 1.5 s left: the whole second is 1
  EXPECT_EQ(plays("countdown_short"), 1);
  // The label is one above the whole seconds left: 3 - 1.5 = 1.5 gives 1, shown as 2.
  EXPECT_EQ(countDownText->text(), "2");
  EXPECT_EQ(ballInPlay(), nullptr);
}

TEST_F(PlayerTest, ThePaddleDoesNotMoveDuringTheCountDown) {
  open();
  input.setAxisOverride("LeftStickHorizontal", 1);
  frames(60);
  EXPECT_FLOAT_EQ(paddleX(), 0);
}

TEST_F(PlayerTest, EachSizeStepStopsThePaddleCentreAtItsOwnLimit) {
  struct Case {
    int steps;  // + grows, - shrinks
    float width;
    float limit;
  };
  // The limit does not follow from the width: it moves by 0.1 a step, the width by 0.3 or 0.4.
  // Half the width plus the limit is 16.3 at step -3 but 16.7 at step 3.
  const Case cases[] = {{-3, 2.5f, 15.05f}, {-2, 2.9f, 14.95f}, {-1, 3.2f, 14.85f}, {0, 3.5f, 14.75f},
                        {1, 3.8f, 14.65f},  {2, 4.1f, 14.55f},  {3, 4.5f, 14.45f}};
  open();
  pastCountDown();
  ballInPlay()->dockBall();  // a ball lost meanwhile would stop the paddle
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // Steps are counted from size 0. All seven cases take 7 x 80 = 560 frames, about 9.3 s, so
    // they end before the first 15-second undo falls due.
    player->resetSize();
    for (int i = 0; i < std::abs(c.steps); ++i) c.steps > 0 ? player->increaseSize() : player->decreaseSize();
    EXPECT_EQ(paddleSize(), c.steps);
    EXPECT_FLOAT_EQ(colliderWidth(), c.width);
    for (float stick : {1.f, -1.f}) {
      input.setAxisOverride("LeftStickHorizontal", stick);
      frames(40);
      EXPECT_FLOAT_EQ(paddleX(), stick * c.limit);
      EXPECT_FLOAT_EQ(paddle->transform().position().y, -kPlayerY);
    }
  }
}

TEST_F(PlayerTest, EveryStepComesWithItsOwnUndoFifteenSecondsLater) {
  open();
  pastCountDown();
  player->increaseSize();
  frames(300);  // 5 s
  player->increaseSize();
  EXPECT_EQ(paddleSize(), 2);
  EXPECT_FLOAT_EQ(colliderWidth(), 4.1f);
  // 300 + 598 = 898 frames since the first step, two short of its undo at 900. The second undo is
  // due at 1200, between the checks at 1198 and 1202.
  frames(598);  // 14.97 s after the first
  EXPECT_EQ(paddleSize(), 2);
  frames(4);
  EXPECT_EQ(paddleSize(), 1);
  frames(296);
  EXPECT_EQ(paddleSize(), 1);
  frames(4);
  EXPECT_EQ(paddleSize(), 0);
  EXPECT_FLOAT_EQ(colliderWidth(), 3.5f);
  EXPECT_EQ(plays("grow"), 2);
  EXPECT_EQ(plays("shrink"), 2);
}

TEST_F(PlayerTest, PlusThenMinusLeavesNothingForTheUndosToDo) {
  open();
  pastCountDown();
  player->increaseSize();
  player->decreaseSize();
  EXPECT_EQ(paddleSize(), 0);
  // Sixteen seconds outlast both undos. The sound counts would show an undo that still changed the
  // size, even if two changes cancelled out.
  frames(16 * 60);
  EXPECT_EQ(paddleSize(), 0);
  EXPECT_EQ(plays("grow"), 1);
  EXPECT_EQ(plays("shrink"), 1);
}

TEST_F(PlayerTest, ACatchAtTheLimitDoesNothingAtAll) {
  open();
  pastCountDown();
  for (int i = 0; i < 4; ++i) player->increaseSize();
  EXPECT_EQ(paddleSize(), 3);
  EXPECT_EQ(plays("grow"), 3);
  // One undo waits for each step taken; the fourth call added none.
  EXPECT_EQ(scene->scheduler().pending(), 3u);
}

TEST_F(PlayerTest, TouchAxisAtExactlyZeroKeepsTheSpeedButNotTheMotion) {
  hud->touchControls = true;
  open();
  pastCountDown();
  input.setVirtualAxis("Horizontal", 0.5f);
  frames(6);
  EXPECT_FLOAT_EQ(player->moveXBy, 12.5f);
  const float x = paddleX();
  // Six frames are 0.1 s, so at 12.5 a second the paddle covers about 1.25.
  EXPECT_GT(x, 1.1f);
  input.setVirtualAxis("Horizontal", 0);
  frames(6);
  EXPECT_FLOAT_EQ(player->moveXBy, 12.5f);
  EXPECT_FLOAT_EQ(paddleX(), x);
}

TEST_F(PlayerTest, TheOnScreenArrowsComeUpByThemselvesOnlyOnATouchScreen) {
  open();
  frames(3);
  EXPECT_FALSE(hud->touchControls) << "no touch screen, no touch";
  nextInput.touchScreen = true;  // as a phone reports from the first frame on
  frames(1);
  EXPECT_TRUE(hud->touchControls);
  frames(3);
  EXPECT_TRUE(hud->touchControls) << "they stay up for the level";
}

TEST_F(PlayerTest, WithSoundOffNoSoundPlays) {
  store.setString("sound", "off");
  open();
  pastCountDown();
  player->increaseSize();
  for (const auto& e : audio.events()) EXPECT_NE(e.object, "Paddle") << e.clip;
}

TEST_F(PlayerTest, PauseFlagsStopTheControls) {
  open();
  pastCountDown();
  input.setAxisOverride("LeftStickHorizontal", 1);
  // The stick stays held over to the right throughout, so only the flag decides whether the paddle
  // moves.
  player->setGamePausedDeath(true);
  frames(10);
  EXPECT_FLOAT_EQ(paddleX(), 0);
  player->setGamePausedDeath(false);
  frames(10);
  EXPECT_GT(paddleX(), 0);
}

}  // namespace
}  // namespace bb::test
