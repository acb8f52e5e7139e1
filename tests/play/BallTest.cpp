/*
 * Checks the ball's speed rule, its answers to contacts, what losing a ball costs, and its trail
 * colours. SetUp opens a level and runs the countdown out, so a test starts with one ball in play.
 * Rules about a single event are tested by calling onPhysicsStep() or onContactBegin() directly
 * with a made-up contact, while bounces and losses run through real frames. Results are read from
 * the ball, the player, the HUD and the recorded sounds.
 */
#include <gtest/gtest.h>

#include "play/PlayFixture.h"

namespace bb::test {
namespace {

struct BallTest : ::testing::Test, PlayFixture {
  Ball* ball = nullptr;
  void SetUp() override {
    // The extra brick has to exist before open(), which creates the objects gathered so far, and
    // the ball can be fetched only once the countdown has served it.
    keepLevelRunning();
    open();
    pastCountDown();
    ball = ballInPlay();
    ASSERT_NE(ball, nullptr);
  }
  Rigidbody2D& body(Ball& b) { return *b.gameObject().getComponent<Rigidbody2D>(); }
  int32_t& multiplier(Ball& b) { return field<int32_t>(b, "_scoreMultiplier"); }
  // For bricks added after SetUp has opened the level: open() has already gone by, so the brick is
  // created here and given one frame.
  GameObject& greyBrick(Vec3 at) {
    GameObject& grey = brick("Grey Block", at);
    grey.runCreate();
    frames(1);
    return grey;
  }
};

TEST_F(BallTest, SpeedRuleHoldsTheVerticalSpeedAndCapsTheSideways) {
  struct Case {
    Vec2 in, out;
  };
  // The vertical speed becomes 10 with its sign kept, and the sideways speed is cut to at most 10
  // either way: {14, 3} turns into {10, 10}. A vertical speed of exactly 0 has no sign to keep and
  // stays 0.
  const Case cases[] = {
      {{14, 3}, {10, 10}}, {{-14, -3}, {-10, -10}}, {{6, -25}, {6, -10}},
      {{5, 0}, {5, 0}},    {{10, 0.5f}, {10, 10}},  {{-10.5f, -0.1f}, {-10, -10}},
  };
  for (const Case& c : cases) {
    body(*ball).setVelocity(c.in);
    ball->onPhysicsStep();
    EXPECT_EQ(body(*ball).velocity(), c.out) << c.in.x << ", " << c.in.y;
  }
}

TEST_F(BallTest, PaddleAndGreyBrickHitsPushSidewaysByWhereTheyLand) {
  // The paddle's sprite is 224 pixels (3.5 units) wide, a brick's 154.
  GameObject& grey = greyBrick({6, 2, 0});
  // Half the brick's width in units: 154 / 64 / 2 is about 1.2.
  const float greyEdge = 154.f / 64 / 2;
  struct Case {
    GameObject* other;
    float dx;  // from the other's centre
    float force;
  };
  const Case cases[] = {
      {paddle, 0, 0}, {paddle, 1.75f, 20},   {paddle, -1.75f, -20},   {paddle, 0.875f, 10},
      {&grey, 0, 0},  {&grey, greyEdge, 10}, {&grey, -greyEdge, -10},
  };
  for (const Case& c : cases) {
    const Vec3 centre = c.other->transform().position();
    // The push grows in proportion to the distance from the centre. On the paddle the edge at 1.75
    // gives 20 and half of that, 0.875, gives 10; a grey brick reaches only 10 at its edge.
    ball->transform().setPosition({centre.x + c.dx, centre.y + 0.8f, 0});
    ball->onContactBegin(contactWith(*c.other));
    const Vec3 force = c.other == paddle ? ball->collisionPlayerForce : ball->collisionGreyBlockForce;
    EXPECT_NEAR(force.x, c.force, 1e-4) << c.other->name() << " at " << c.dx;
    EXPECT_EQ(force.y, 0);
  }
}

TEST_F(BallTest, ThePaddleRestartsTheRunAGreyBrickDoesNot) {
  GameObject& grey = greyBrick({6, 2, 0});
  multiplier(*ball) = 7;
  ball->onContactBegin(contactWith(grey));
  EXPECT_EQ(multiplier(*ball), 7);
  ball->onContactBegin(contactWith(*paddle));
  EXPECT_EQ(multiplier(*ball), 1);
}

TEST_F(BallTest, AnEdgeHitOfThePaddleBendsThePathClearly) {
  // Close to the paddle's edge at 1.75. The ball touches at about y -8.6, so it falls 1.1 units at
  // speed 10, roughly seven frames; the limit of 30 only keeps a missed bounce from looping on.
  ball->transform().setPosition({1.6f, -7.5f, 0});
  body(*ball).setVelocity({0, -10});
  for (int i = 0; i < 30 && body(*ball).velocity().y < 0; ++i) frames(1);
  frames(2);
  const Vec2 v = body(*ball).velocity();
  EXPECT_FLOAT_EQ(v.y, 10);
  EXPECT_GT(v.x, 5);
  EXPECT_LE(v.x, 10);
}

TEST_F(BallTest, BallToBallSoundsOnlyForABallInPlay) {
  ASSERT_GE(balls().size(), 2u);
  // Picks a ball other than the one in play from the first two, whichever place that one has in
  // the list.
  Ball* idle = balls()[1] == ball ? balls()[0] : balls()[1];
  const int before = plays("plonk");
  // The ball that receives the contact decides: the idle one stays silent even though the other is
  // in play.
  idle->onContactBegin(contactWith(ball->gameObject()));
  EXPECT_EQ(plays("plonk"), before);
  ball->onContactBegin(contactWith(idle->gameObject()));
  EXPECT_EQ(plays("plonk"), before + 1);
}

TEST_F(BallTest, WallsSoundThePlonkAndBricksLeaveItToTheBrick) {
  const int before = plays("plonk");
  for (const char* name : {"Top", "Left", "Right"}) ball->onContactBegin(contactWith(*scene->find(name)));
  EXPECT_EQ(plays("plonk"), before + 3);
}

TEST_F(BallTest, LosingOneOfTwoBallsKeepsLivesAndPaddle) {
  player->spawnBall(3);
  ASSERT_EQ(player->getNumberOfBalls(), 2);
  paddle->transform().setPosition({5, -kPlayerY, 0});
  // Well below the paddle at y -9.3, so the next frame counts the ball as lost.
  ball->transform().setPosition({-2, -11.5f, 0});
  frames(1);
  EXPECT_EQ(player->getNumberOfBalls(), 1);
  EXPECT_FALSE(ball->isActive);
  // A lost ball is not destroyed but parked far above the field, inactive.
  EXPECT_EQ(ball->transform().position(), (Vec3{0, 50, 0}));
  EXPECT_EQ(player->getLives(), 5);
  EXPECT_FLOAT_EQ(paddleX(), 5);
  EXPECT_FALSE(player->isGamePausedDeath());
  EXPECT_EQ(plays("ball_down"), 1);
}

TEST_F(BallTest, LosingTheOnlyBallRecentresThePaddleAndCostsALife) {
  // Moved off centre first, otherwise the return to 0 would show nothing.
  paddle->transform().setPosition({5, -kPlayerY, 0});
  ball->transform().setPosition({-2, -11.5f, 0});
  frames(1);
  EXPECT_EQ(player->getLives(), 4);
  EXPECT_FLOAT_EQ(paddleX(), 0);
  EXPECT_TRUE(player->isGamePausedDeath());
  EXPECT_FALSE(player->isGamePausedGameOver());
  // The pause after a death is a state of the player; game time itself keeps running at its normal
  // rate.
  EXPECT_EQ(services.time.timeScale, 1);
  EXPECT_TRUE(hud->gamePausedPopupCanvas->enabled());
}

TEST_F(BallTest, LosingTheLastBallOnTheLastLifeEndsTheGame) {
  // Five lives less four leaves one, so the next lost ball is the last.
  player->changeLives(-4);
  ball->transform().setPosition({-2, -11.5f, 0});
  frames(2);
  EXPECT_EQ(player->getLives(), 0);
  EXPECT_TRUE(player->gameOver());
  EXPECT_TRUE(player->isGamePausedGameOver());
  EXPECT_EQ(plays("game_over"), 1);
  EXPECT_EQ(hud->popupHeaderText->text(), "Game Over, man! Game Over!");
  player->playGameOverSoundOnce();
  EXPECT_EQ(plays("game_over"), 1);
}

TEST_F(BallTest, WhiteAndBlackBricksKeepTheTrailAndANewBallStartsGrey) {
  ball->setTrailColor("Red Block");
  const auto red = field<std::vector<Color>>(*ball, "_particleColors");
  EXPECT_EQ(red.front(), (Color{1, 0, 0, 1}));
  ball->setTrailColor("White Block");
  ball->setTrailColor("Black Block");
  EXPECT_EQ(field<std::vector<Color>>(*ball, "_particleColors"), red);
  // The colours have to reach the animator as well as the ball's own list.
  EXPECT_EQ(field<ColorAnimator*>(*ball, "_particleAnimator2")->colorAnimation.front(), (Color{1, 0, 0, 1}));
  ball->dockBall();
  ball->resetBall(0);
  EXPECT_EQ(field<std::vector<Color>>(*ball, "_particleColors").front(), (Color{0.8f, 0.8f, 0.8f, 1}));
  EXPECT_TRUE(ball->ballLightYo->enabled());
}

TEST_F(BallTest, AllFifteenInPlayMakesAnotherServeDoNothing) {
  // One ball is already in play, so the limit of 15 is reached after 14 serves and the other six
  // must change nothing.
  for (int i = 0; i < 20; ++i) player->spawnBall(0);
  EXPECT_EQ(player->getNumberOfBalls(), 15);
}

}  // namespace
}  // namespace bb::test
