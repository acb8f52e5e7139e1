/*
 * Opens a level and asks the HUD for pickups directly, checking when it hands one out and when it
 * returns null. Two limits meet here: each kind has a pool of fixed size, and bombs and bonuses of
 * all kinds share one count that is held to an allowance worked out from the bricks left. Parking
 * a pickup frees its pool entry and, for a counted kind, its place in the count. Badges have a
 * pool too but stand outside the count. The tests call open() before they use the HUD or the
 * pools.
 */
#include "bonuses/BonusFixture.h"

namespace bb::test {
namespace {

using PoolsTest = BonusFixture;

TEST_F(PoolsTest, PoolsHoldTheHardLimitOfEachPickupAndThreeTimesAsManyBadges) {
  open();
  EXPECT_EQ(bombs().size(), 3u);
  EXPECT_EQ(ballBonuses().size(), 3u);
  EXPECT_EQ(paddlePluses().size(), 3u);
  EXPECT_EQ(paddleMinuses().size(), 3u);
  EXPECT_EQ(badges().size(), 9u);
  // 23 bricks, soft limit 10.
  EXPECT_EQ(hud->noOfBombsAtOnceAllowed, 2);
  EXPECT_EQ(hud->getBombsInPlay(), 0);
  // The templates carry the tags the pools gather by.
  EXPECT_EQ(ballBonuses()[0]->gameObject().tag(), "BallBonus");
  EXPECT_EQ(paddlePluses()[0]->gameObject().tag(), "PaddlePlus");
  EXPECT_EQ(paddleMinuses()[0]->gameObject().tag(), "PaddleMinus");
  EXPECT_EQ(bombs()[0]->gameObject().tag(), "Bomb");
  EXPECT_EQ(badges()[0]->gameObject().tag(), "PowerUp");
}

TEST_F(PoolsTest, AtTheAllowanceEveryLimitedHandOutFailsAndOneParkedMakesRoomForOne) {
  open();
  // The kinds share one count: a bomb and a ball bonus fill the allowance of 2 between them,
  // though each of their pools still has two free entries. The nulls below therefore come from the
  // allowance and not from an empty pool.
  Bomb* first = hud->gimmeaBomb({0, 5.5f, 0});
  BallBonus* second = hud->gimmeaBallBonus({2.4f, 5.5f, 0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(hud->getBombsInPlay(), 2);
  EXPECT_FALSE(hud->canGetBonus());
  EXPECT_EQ(hud->gimmeaBomb({}), nullptr);
  EXPECT_EQ(hud->gimmeaBallBonus({}), nullptr);
  EXPECT_EQ(hud->gimmeaPaddlePlusBonus({}), nullptr);
  EXPECT_EQ(hud->gimmeaPaddleMinusBonus({}), nullptr);
  EXPECT_NE(hud->gimmeaPowerup({}), nullptr);  // badges are not counted
  EXPECT_EQ(hud->getBombsInPlay(), 2);

  // The count goes from 2 to 1, so one pickup of another kind fits; that brings it back to 2 and
  // the next request is refused.
  second->dockBonus();
  EXPECT_EQ(hud->getBombsInPlay(), 1);
  EXPECT_NE(hud->gimmeaPaddleMinusBonus({}), nullptr);
  EXPECT_EQ(hud->gimmeaPaddlePlusBonus({}), nullptr);
  EXPECT_EQ(pickupsOut(), hud->getBombsInPlay());
}

TEST_F(PoolsTest, TheFirstFreeEntryIsHandedOutAndReusedAsSoonAsItIsParked) {
  open();
  // With room for 20 in play, the pool size of three is the only limit this test can reach.
  hud->noOfBombsAtOnceAllowed = 20;
  BallBonus* a = hud->gimmeaBallBonus({});
  BallBonus* b = hud->gimmeaBallBonus({});
  EXPECT_EQ(a, ballBonuses()[0]);
  EXPECT_EQ(b, ballBonuses()[1]);
  a->dockBonus();
  // The parked entry at index 0 goes out before the unused one at index 2, so the search starts at
  // the front each time and does not carry on from the last hand-out.
  EXPECT_EQ(hud->gimmeaBallBonus({}), a);
  EXPECT_EQ(hud->gimmeaBallBonus({}), ballBonuses()[2]);
  EXPECT_EQ(hud->gimmeaBallBonus({}), nullptr);  // all three out, allowance to spare

  Bomb* bomb = hud->gimmeaBomb({});
  EXPECT_EQ(bomb, bombs()[0]);
  EXPECT_EQ(hud->gimmeaBomb({}), bombs()[1]);
  bomb->dock();
  EXPECT_EQ(hud->gimmeaBomb({}), bomb);

  Powerup* badge = hud->gimmeaPowerup({});
  EXPECT_EQ(badge, badges()[0]);
  badge->dock();
  EXPECT_EQ(hud->gimmeaPowerup({}), badge);
  EXPECT_EQ(pickupsOut(), hud->getBombsInPlay());
}

TEST_F(PoolsTest, AHardLimitOfZeroMakesNothingAndHandsOutNothing) {
  // The limit is changed in the callback because the pools must see it while the level opens. The
  // allowance is raised afterwards, so that the nulls below show empty pools and not a full count.
  open("blast.json", [&] { hud->powerupsHardLimit = 0; });
  hud->noOfBombsAtOnceAllowed = 20;
  for (const char* tag : {"Bomb", "BallBonus", "PaddlePlus", "PaddleMinus", "PowerUp"}) {
    EXPECT_TRUE(scene->findAllWithTag(tag).empty()) << tag;
  }
  EXPECT_EQ(hud->gimmeaBomb({}), nullptr);
  EXPECT_EQ(hud->gimmeaBallBonus({}), nullptr);
  EXPECT_EQ(hud->gimmeaPaddlePlusBonus({}), nullptr);
  EXPECT_EQ(hud->gimmeaPaddleMinusBonus({}), nullptr);
  EXPECT_EQ(hud->gimmeaPowerup({}), nullptr);
  EXPECT_EQ(hud->getBombsInPlay(), 0);
}

TEST_F(PoolsTest, FewerBricksThanTheSoftLimitAllowNothingButBadges) {
  // The allowance is the brick count divided by the soft limit, rounded down: 23 / 10 gives 2 in
  // the other tests, 23 / 24 gives 0 here.
  open("blast.json", [&] { hud->powerupsSoftLimit = 24; });
  EXPECT_EQ(hud->noOfBombsAtOnceAllowed, 0);
  EXPECT_EQ(hud->gimmeaBomb({}), nullptr);
  EXPECT_EQ(hud->gimmeaBallBonus({}), nullptr);
  EXPECT_NE(hud->gimmeaPowerup({}), nullptr);
}

// Bricks going can pull the allowance under the count: what is out stays
// out, and nothing new comes until the count is below the allowance again.
TEST_F(PoolsTest, AnAllowanceFallingBelowTheCountLeavesPickupsOut) {
  open();
  BallBonus* a = hud->gimmeaBallBonus({});
  BallBonus* b = hud->gimmeaPaddlePlusBonus({});
  ASSERT_TRUE(a && b);
  for (int i = 0; i < 4; ++i) hud->decreaseBlockCount({}, nullptr);  // 19 left: allowance 1
  EXPECT_EQ(hud->noOfBombsAtOnceAllowed, 1);
  EXPECT_TRUE(a->inUse && b->inUse);
  EXPECT_EQ(hud->getBombsInPlay(), 2);
  a->dockBonus();
  // One pickup is out and the allowance is 1: a count equal to the allowance still refuses, so the
  // second has to be parked as well.
  EXPECT_FALSE(hud->canGetBonus());
  b->dockBonus();
  EXPECT_TRUE(hud->canGetBonus());
}

}  // namespace
}  // namespace bb::test
