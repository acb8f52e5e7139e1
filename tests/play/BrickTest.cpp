/*
 * Checks how bricks move, turn, spin, break and roll for pickups. SetUp adds only the far-off
 * brick that keeps the level going; a test then places its own bricks, sets their fields through
 * the configure callback and calls open(), in that order. Turning is tested with made-up contacts,
 * the rest by running frames and reading positions, score, brick count and sounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/PlayFixture.h"

namespace bb::test {
namespace {

struct BrickTest : ::testing::Test, PlayFixture {
  void SetUp() override { keepLevelRunning(); }
  // Returns a reference straight from the lookup, so the object must carry a Brick.
  static Brick& of(GameObject& o) { return *o.getComponent<Brick>(); }
  static Vec3 at(GameObject& o) { return o.transform().position(); }
};

TEST_F(BrickTest, MoversTurnOnSomeTagsOnly) {
  struct Case {
    const char* tag;
    bool turnsSideways;
    bool turnsUpDown;
  };
  // Walls turn only the motion that runs into them: side walls the sideways one, the top wall and
  // the paddle the vertical one. Grey and four of the coloured bricks turn both, while blue, white
  // and black ones turn neither.
  const Case cases[] = {
      {"Grey Block", true, true},   {"Left Wall", true, false},    {"Right Wall", true, false},
      {"Top Wall", false, true},    {"Player", false, true},       {"Green Block", true, true},
      {"Red Block", true, true},    {"Yellow Block", true, true},  {"Purple Block", true, true},
      {"Blue Block", false, false}, {"White Block", false, false}, {"Black Block", false, false},
      {"Ball", false, false},
  };
  GameObject& sideways = brick("Red Block", {0, 2, 0}, [](Brick& b) {
    b.movesHorizontally = true;
    b.horizontalSpeed = 2;
  });
  GameObject& upDown = brick("Red Block", {5, 2, 0}, [](Brick& b) {
    b.movesVertically = true;
    b.verticalSpeed = -3;
  });
  // With both motions only the sideways speed ever turns.
  GameObject& both = brick("Red Block", {-5, 2, 0}, [](Brick& b) {
    b.movesHorizontally = b.movesVertically = true;
    b.horizontalSpeed = b.verticalSpeed = 1;
  });
  open();
  frames(1);
  for (const Case& c : cases) {
    GameObject& other = scene->createObject("other", c.tag);
    // Read afresh for each tag, since the speeds keep the sign the previous contacts left them
    // with.
    const float h = of(sideways).moveSpeedHorizontal(), v = of(upDown).moveSpeedVertical();
    of(sideways).onContactBegin(contactWith(other));
    of(upDown).onContactBegin(contactWith(other));
    of(both).onContactBegin(contactWith(other));
    EXPECT_EQ(of(sideways).moveSpeedHorizontal(), c.turnsSideways ? -h : h) << c.tag;
    EXPECT_EQ(of(upDown).moveSpeedVertical(), c.turnsUpDown ? -v : v) << c.tag;
    EXPECT_EQ(of(both).moveSpeedVertical(), 1) << c.tag;
    // The tag is noted even when the contact turns nothing.
    EXPECT_EQ(of(sideways).tagz, c.tag);
  }
}

TEST_F(BrickTest, ASidewaysMoverBouncesBetweenTheWallsOnItsLine) {
  GameObject& mover = brick("Blue Block", {12, 4, 0}, [](Brick& b) {
    b.movesHorizontally = true;
    b.horizontalSpeed = 6;
  });
  open();
  float rightmost = 0;
  // The brick's half width is 1.2, so its centre can get to about 15.4. From 12 at speed 6 that
  // takes some 34 of the 90 frames; the remaining 56 bring it back to around 9.8, left of its
  // start.
  for (int i = 0; i < 90; ++i) {
    frames(1);
    rightmost = std::max(rightmost, at(mover).x);
    EXPECT_FLOAT_EQ(at(mover).y, 4);
  }
  EXPECT_LT(rightmost, 15.6f);  // its edge reached the wall at 16.6
  EXPECT_LT(of(mover).moveSpeedHorizontal(), 0);
  EXPECT_LT(at(mover).x, 12);
}

TEST_F(BrickTest, ASpinnerStaysWhereItStartedAndADiagonalMoverDrifts) {
  // Given a sideways speed as well, to show that spinning wins: the position must not change at
  // all. At 90 degrees a second, 60 frames make a quarter turn.
  GameObject& spinner = brick("Yellow Block", {3, 1, 0}, [](Brick& b) {
    b.rotates = true;
    b.rotateSpeed = 90;
    b.movesHorizontally = true;
    b.horizontalSpeed = 2;
  });
  GameObject& diagonal = brick("Purple Block", {-6, 0, 0}, [](Brick& b) {
    b.movesHorizontally = b.movesVertically = true;
    b.horizontalSpeed = 1;
    b.verticalSpeed = 1;
  });
  open();
  frames(60);
  EXPECT_EQ(at(spinner), (Vec3{3, 1, 0}));
  EXPECT_NEAR(spinner.transform().rotationZ(), 90, 1.5);
  // One unit a second on both axes for one second: from -6 to about -5 and from 0 to about 1, with
  // a little slack.
  EXPECT_GT(at(diagonal).x, -5.1f);
  EXPECT_GT(at(diagonal).y, 0.9f);
  // Standing bricks stand on kinematic bodies; movers and spinners do not.
  EXPECT_FALSE(spinner.getComponent<Rigidbody2D>()->isKinematic());
  // The only green brick here is the one from SetUp, which neither moves nor spins.
  EXPECT_TRUE(scene->findWithTag("Green Block")->getComponent<Rigidbody2D>()->isKinematic());
}

TEST_F(BrickTest, ABallBreaksABrickWhichGoesAfterABriefMoment) {
  GameObject& target = brick("Green Block", {0, 3, 0});
  open();
  pastCountDown();
  Ball* ball = ballInPlay();
  ASSERT_NE(ball, nullptr);
  // Taken after the countdown, so that the differences below come from this one hit.
  const int32_t bricksBefore = hud->getBlockCount();
  const int breaksBefore = plays("plink2");
  // Stops at the frame in which the picture goes off, because the checks below look at the moment
  // between the hit and the brick's removal.
  for (int i = 0; i < 120 && target.getComponent<SpriteRenderer>()->enabled(); ++i) frames(1);
  EXPECT_FALSE(target.getComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(plays("plink2"), breaksBefore + 1);
  EXPECT_EQ(player->getScore(), 1);
  EXPECT_EQ(hud->getBlockCount(), bricksBefore - 1);
  EXPECT_EQ(field<std::vector<Color>>(*ball, "_particleColors").front(), (Color{0, 1, 0, 1}));
  // Hidden at once but still active: the object itself is switched off later.
  EXPECT_TRUE(target.activeSelf());
  frames(10);  // 0.15 s of game time, then its next frame
  EXPECT_FALSE(target.activeSelf());
  // The ball came back down from the brick.
  EXPECT_LT(ball->gameObject().getComponent<Rigidbody2D>()->velocity().y, 0);
}

TEST_F(BrickTest, GreyBricksNeverBreak) {
  GameObject& grey = brick("Grey Block", {0, 3, 0});
  open();
  pastCountDown();
  frames(120);
  EXPECT_TRUE(grey.activeSelf());
  EXPECT_TRUE(grey.getComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(player->getScore(), 0);
  // Shows that the ball did hit something in these two seconds; without it a ball that missed
  // would pass the test too.
  EXPECT_GE(plays("plonk"), 1);
}

TEST_F(BrickTest, PickupDrawsStopWhileTheGameStandsStill) {
  // With no pools every wish is dropped again, but the draws still happen:
  // the gameplay stream shows whether a brick rolled.
  brick("Red Block", {0, 3, 0});
  hud->powerupsSoftLimit = 1;
  open();
  frames(2);
  ASSERT_TRUE(hud->canGetBonus());
  // A copy of the generator at its present state. As long as the game draws nothing, both give the
  // same next number; a single draw by a brick puts them out of step.
  Random probe = services.gameplayRandom;
  player->setGamePaused(true);
  frames(10);
  EXPECT_EQ(services.gameplayRandom.nextU32(), probe.nextU32());
  player->setGamePaused(false);
  // Copied again, because the comparison above advanced both generators and the new check must
  // start from equal states.
  probe = services.gameplayRandom;
  frames(2);
  EXPECT_NE(services.gameplayRandom.nextU32(), probe.nextU32());
}

}  // namespace
}  // namespace bb::test
