/*
 * Follows the pickups that drop from bricks: extra ball, paddle plus and paddle minus, all of them
 * BallBonus objects from pools on the HUD. A pickup is handed out at a brick, rides with it until
 * launchBonus() lets it fall, and ends either caught by the paddle or missed below -11; both ways
 * park it at (0, 50, 0) for reuse. The tests step frames and read its flags, position and speed,
 * and cover freezing, stopped time and the spinning badge as well.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "bonuses/BonusFixture.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace bb::test {
namespace {

// -8.95, the height against which the catch test checks where an extra ball appears.
constexpr float kPaddleTop = -9.3f + 0.35f;

// The three hand-outs of falling pickups.
using HandOut = BallBonus* (*)(GameHUD&, Vec3);
// These wrappers give the three HUD methods one plain function type, so that a test can take the
// kind as a value, as the Catch table does.
BallBonus* extraBall(GameHUD& hud, Vec3 at) { return hud.gimmeaBallBonus(at); }
BallBonus* paddlePlus(GameHUD& hud, Vec3 at) { return hud.gimmeaPaddlePlusBonus(at); }
BallBonus* paddleMinus(GameHUD& hud, Vec3 at) { return hud.gimmeaPaddleMinusBonus(at); }

struct FallingBonusTest : BonusFixture {
  void SetUp() override {
    open();
    hud->noOfBombsAtOnceAllowed = 10;
  }
  // Handed out at `at` and launched from there.
  BallBonus& falling(HandOut handOut, Vec3 at) {
    BallBonus* pickup = handOut(*hud, at);
    if (!pickup) throw std::runtime_error("no pickup handed out");
    // The pickup already falls when the caller gets it. Tests that want one still on its brick ask
    // the HUD directly.
    pickup->launchBonus();
    return *pickup;
  }
  // True only if sprite, collider and every trail system are on. The check for an empty trail is
  // needed because all_of is true for an empty range. A false result means that at least one part
  // is off.
  static bool shows(const BallBonus& pickup) {
    const GameObject& o = pickup.gameObject();
    std::vector<ParticleSystem*> trail = o.getComponentsInChildren<ParticleSystem>();
    const bool emitting = !trail.empty() && std::all_of(trail.begin(), trail.end(),
                                                        [](const ParticleSystem* p) { return p->emissionEnabled(); });
    return o.getComponent<SpriteRenderer>()->enabled() && o.getComponent<Collider2D>()->enabled() && emitting;
  }
};

TEST_F(FallingBonusTest, ALaunchedPickupShowsAndFallsStraightDownAtItsDrawnSpeed) {
  for (std::vector<BallBonus*>* pool : {&ballBonuses(), &paddlePluses(), &paddleMinuses()}) {
    BallBonus* pickup = pool->front();
    // Taken straight from its pool and placed by hand, without a hand-out by the HUD.
    pickup->move({10, 6, 0});
    ASSERT_NE(pickup, nullptr);
    EXPECT_FALSE(shows(*pickup));  // on its brick the badge shows instead
    pickup->launchBonus();
    EXPECT_TRUE(shows(*pickup));
    const float speed = pickup->translation.y;
    EXPECT_GE(speed, -7.5f);
    EXPECT_LE(speed, -5.f);
    for (int i = 1; i <= 20; ++i) {
      frames(1);
      const Vec3 p = pickup->transform().position();
      EXPECT_NEAR(p.x, 10, 1e-4f);
      // Measured from the start each time, so small errors add up and would show: at -6 a second,
      // frame 20 must find it at 4.
      EXPECT_NEAR(p.y, 6 + speed * kDt * static_cast<float>(i), 1e-3f);
    }
  }
  // Over many launches the speeds spread across the whole range.
  BallBonus& pickup = *ballBonuses()[0];
  // Speeds are negative, so both start values lie outside the range and the first launch replaces
  // them. `slowest` ends as the most negative speed, near -7.5, and `fastest` as the one nearest
  // zero, near -5.
  float slowest = 0, fastest = -100;
  for (int i = 0; i < 200; ++i) {
    pickup.launchBonus();
    slowest = std::min(slowest, pickup.translation.y);
    fastest = std::max(fastest, pickup.translation.y);
  }
  EXPECT_GE(slowest, -7.5f);
  // The outer 0.2 is 8% of the 2.5 wide range. If draws are even, 200 of them miss one end with a
  // chance of 0.92^200, less than one in ten million.
  EXPECT_LT(slowest, -7.3f);
  EXPECT_LE(fastest, -5.f);
  EXPECT_GT(fastest, -5.2f);
}

TEST_F(FallingBonusTest, AMissedPickupIsParkedAsSoonAsItIsBelowMinusEleven) {
  // At x = 10 it falls well clear of the paddle. The 2 units down to -11 take at most 0.4 s, or 24
  // frames, so 60 are plenty.
  BallBonus& pickup = falling(extraBall, {10, -9, 0});
  const int32_t score = player->getScore();
  ASSERT_EQ(hud->getBombsInPlay(), 1);
  for (int i = 0; i < 60 && pickup.inUse; ++i) {
    // The height before the step is kept because parking moves the pickup away. The longest step
    // is 0.125, so it must have stood below -10.875 when it was parked.
    const float before = pickup.transform().position().y;
    frames(1);
    if (pickup.inUse)
      EXPECT_GE(pickup.transform().position().y, -11.f);
    else
      EXPECT_LT(before, -11 + 7.5f * kDt);  // parked in the frame it crossed the line
  }
  EXPECT_FALSE(pickup.inUse);
  EXPECT_TRUE(pickup.isFrozen);
  EXPECT_EQ(pickup.translation.y, 0);
  EXPECT_EQ(pickup.transform().position(), (Vec3{0, 50, 0}));
  EXPECT_FALSE(shows(pickup));
  EXPECT_EQ(hud->getBombsInPlay(), 0);
  EXPECT_EQ(player->getScore(), score);
  EXPECT_EQ(plays("power_up"), 0);
  // Handed out again it stays frozen on its brick until it is launched.
  ASSERT_EQ(hud->gimmeaBallBonus({10, 6, 0}), &pickup);
  EXPECT_TRUE(pickup.isFrozen && pickup.attachedToBrick && pickup.inUse);
  frames(5);
  EXPECT_EQ(pickup.transform().position(), (Vec3{10, 6, 0}));
  pickup.launchBonus();
  EXPECT_FALSE(pickup.isFrozen);
}

TEST_F(FallingBonusTest, FreezingHoldsOnlyFallingPickupsAndReleasingGoesOnAtTheSameSpeed) {
  BallBonus& fallingOne = falling(extraBall, {10, 6, 0});
  BallBonus* onBrick = hud->gimmeaPaddlePlusBonus({-10, 6, 0});
  // One pickup in each state, falling, on a brick and parked, since the freeze must pick out the
  // first alone.
  BallBonus* parked = paddleMinuses()[0];
  frames(10);
  hud->freezeBonuses(true);
  EXPECT_TRUE(fallingOne.isFrozen);
  EXPECT_FALSE(onBrick->isFrozen);
  EXPECT_FALSE(parked->isFrozen);
  const Vec3 held = fallingOne.transform().position();
  frames(30);
  EXPECT_EQ(fallingOne.transform().position(), held);
  hud->freezeBonuses(false);
  frames(1);
  // The freeze leaves `translation` as it was, so the fall goes on with no new draw of the speed.
  EXPECT_NEAR(fallingOne.transform().position().y, held.y + fallingOne.translation.y * kDt, 1e-4f);
}

TEST_F(FallingBonusTest, WhileTimeStandsStillPickupsHangAndBadgesKeepSpinning) {
  BallBonus& pickup = falling(extraBall, {10, 6, 0});
  Powerup* badge = hud->gimmeaPowerup({-10, 6, 0});
  ASSERT_NE(badge, nullptr);
  const float spin = field<float>(*badge, "_rotSpeed");
  EXPECT_GE(spin, 0.5f);
  EXPECT_LE(spin, 2.5f);
  services.time.timeScale = 0;
  const Vec3 held = pickup.transform().position();
  const float angle = badge->transform().rotationZ();
  frames(10);
  EXPECT_EQ(pickup.transform().position(), held);
  const float turned = std::abs(badge->transform().rotationZ() - angle);
  // The spin is counted in degrees per frame, not in game time. The smaller of the two arcs is
  // used because the angle may wrap: from 350 to 5 reads as 345 but is a turn of 15.
  EXPECT_NEAR(std::min(turned, 360 - turned), 10 * spin, 1e-3f);
  EXPECT_FLOAT_EQ(badge->transform().localScale().x, 0.8f);
}

using MovingBrickTest = BonusFixture;

TEST_F(MovingBrickTest, APickupRidesAlongWithItsBrickAndFallsFromWhereTheBrickWas) {
  // This fixture has no SetUp of its own, so the test can open a level other than the default one.
  open("mover.json");
  hud->noOfBombsAtOnceAllowed = 10;
  Brick* found = nullptr;
  for (GameObject* object : scene->findAllWithTag("Yellow Block")) {
    if (Brick* brick = object->getComponent<Brick>()) found = brick;  // not the yellow bursts
  }
  ASSERT_NE(found, nullptr);
  Brick& mover = *found;
  BallBonus* pickup = hud->gimmeaBallBonus(mover.transform().position());
  Powerup* badge = hud->gimmeaPowerup(mover.transform().position());
  ASSERT_TRUE(pickup && badge);
  // Links pickup and badge to the brick by hand through its fields, so that the brick carries both
  // and lets go of them when it breaks.
  mover.hasBallBonus = true;
  field<BallBonus*>(mover, "_ballBonus") = pickup;
  field<Powerup*>(mover, "_powerUp") = badge;
  Ball& ball = ballHeldAt({-14, -2, 0});
  frames(28);
  const Vec3 last = mover.transform().position();
  // 31 frames in all: one in open(), two in ballHeldAt() and the 28 here. At 3 units a second that
  // is 1.55.
  EXPECT_NEAR(last.x, 31 * 3 * kDt, 0.01f);
  EXPECT_EQ(pickup->transform().position(), last);
  EXPECT_EQ(badge->transform().position(), last);
  breakWith(mover, ball);
  EXPECT_FALSE(badge->inUse);
  frames(20);
  EXPECT_NEAR(pickup->transform().position().x, last.x, 1e-4f);
  // Even the slowest fall, 5 a second, covers 1.67 in 20 frames.
  EXPECT_LT(pickup->transform().position().y, last.y - 1);
}

// Each kind is caught by the paddle: the catch scores 5 per ball in play
// before anything else happens, then takes effect; the pickup is parked in
// the same contact.
struct Catch {
  const char* name;
  HandOut handOut;
  const char* sound;
  // The expected `_paddleSize` after the catch, where 0 is unchanged.
  int32_t paddleStep;
  // Includes the ball that the test itself holds in play.
  int32_t ballsAfter;
};

struct CatchTest : FallingBonusTest, ::testing::WithParamInterface<Catch> {};

TEST_P(CatchTest, ScoresFirstThenTakesEffect) {
  const Catch& c = GetParam();
  Ball& ball = ballHeldAt({-14, -2, 0});
  const int32_t score = player->getScore();
  // Far enough from the centre to tell the place of contact from the middle of the paddle.
  const float x = 1.2f;  // off the paddle's centre
  BallBonus& pickup = falling(c.handOut, {x, -7, 0});
  const float halfWidth = pickup.gameObject().getComponent<Collider2D>()->bounds().w / 2;
  for (int i = 0; i < 60 && pickup.inUse; ++i) frames(1);
  ASSERT_FALSE(pickup.inUse);
  EXPECT_EQ(pickup.transform().position(), (Vec3{0, 50, 0}));
  EXPECT_EQ(hud->getBombsInPlay(), 0);
  // Five, not ten: the extra ball is not yet in play when the catch scores.
  EXPECT_EQ(player->getScore(), score + 5);
  EXPECT_EQ(plays(c.sound), 1);
  EXPECT_EQ(field<int32_t>(*player, "_paddleSize"), c.paddleStep);
  EXPECT_EQ(player->getNumberOfBalls(), c.ballsAfter);
  // Only the extra ball's case gets past the `continue`; in the other two, no second ball is
  // active.
  for (GameObject* object : scene->findAllWithTag("Ball")) {
    Ball* other = object->getComponent<Ball>();
    if (other == &ball || !other->isActive) continue;
    // Where the pickup met the paddle, not at the paddle's centre.
    EXPECT_NEAR(other->transform().position().x, x, halfWidth + 0.01f);
    EXPECT_GT(other->transform().position().x, 0.25f);
    EXPECT_GT(other->transform().position().y, kPaddleTop - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CatchTest,
                         ::testing::Values(Catch{"ExtraBall", extraBall, "power_up", 0, 2},
                                           Catch{"PaddlePlus", paddlePlus, "grow", 1, 1},
                                           Catch{"PaddleMinus", paddleMinus, "shrink", -1, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace bb::test
