#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "bonuses/BonusFixture.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace bb::test {
namespace {

// The 5 x 5 block of levels/blast.json: columns and rows.
constexpr float kX[] = {-4.8f, -2.4f, 0, 2.4f, 4.8f};
constexpr float kY[] = {7.5f, 6.5f, 5.5f, 4.5f, 3.5f};
constexpr Vec3 kCentre{0, 5.5f, 0};
constexpr Vec3 kEmptyCell{-2.4f, 6.5f, 0};  // up and left of the centre
constexpr Vec3 kOpenField{10, 0, 0};        // no brick within a blast's reach
constexpr int kHalfSecond = 30;

using Cell = std::pair<int, int>;  // column, row

struct BombTest : BonusFixture {
  Ball* ball = nullptr;

  void SetUp() override {
    open();
    hud->noOfBombsAtOnceAllowed = 10;
    ball = &ballHeldAt(kEmptyCell);
  }
  Brick& at(Cell cell) { return brickAt(kX[cell.first], kY[cell.second]); }
  // The cells whose bricks the blasts took (the bomb's own brick, broken by
  // the ball, goes a little later).
  std::set<Cell> gone() {
    std::set<Cell> cells;
    for (int c = 0; c < 5; ++c) {
      for (int r = 0; r < 5; ++r) {
        if ((c == 1 && r == 1) || (c == 2 && r == 2)) continue;  // the empty cell; the bomb's own brick
        if (!at({c, r}).gameObject().activeSelf()) cells.insert({c, r});
      }
    }
    return cells;
  }
  // Effects of each kind that are playing.
  std::map<std::string, int> playingEffects() {
    std::map<std::string, int> kinds;
    for (GameObject* effect : player->particlePool) {
      if (effect->getComponent<ParticleSystem>()->isPlaying()) ++kinds[effect->tag()];
    }
    return kinds;
  }
  // Runs on until game time is `phase` seconds past a whole second.
  void waitForPhase(double phase) {
    while (std::abs(services.time.time - std::floor(services.time.time) - phase) > 0.01) frames(1);
  }
  // Awards of a run that goes on from `from`, each at 1.5 times the base.
  static int blastAwards(int from, int count) {
    int sum = 0;
    for (int k = from; k < from + count; ++k) sum += static_cast<int>(static_cast<float>(k) * 1.5f);
    return sum;
  }
};

// The pulse sizes the blast area from half (at whole seconds) to full (half
// a second later); at either end of it a blast takes the bricks around its
// own and nothing further out.
struct BlastAtPulse : BombTest, ::testing::WithParamInterface<double> {};

TEST_P(BlastAtPulse, TakesTheColouredBricksAroundItAndNothingElse) {
  waitForPhase(GetParam());
  Bomb& bomb = bombOn(brickAt(kCentre.x, kCentre.y), true);
  frames(1);
  const int32_t bricksBefore = hud->getBlockCount();
  breakWith(brickAt(kCentre.x, kCentre.y), *ball);
  EXPECT_EQ(plays("explosion"), 1);
  EXPECT_TRUE(bomb.gameObject().getComponent<Collider2D>()->enabled());
  EXPECT_FALSE(bomb.gameObject().getComponent<SpriteRenderer>()->enabled());
  frames(6);

  // The eight round the centre, less the grey one above it and the empty cell.
  const std::set<Cell> expected = {{3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(gone(), expected);
  EXPECT_FALSE(at({2, 2}).gameObject().getComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(at({2, 1}).gameObject().activeSelf());  // grey
  EXPECT_TRUE(ball->isActive);
  EXPECT_EQ(ball->transform().position(), kEmptyCell);
  EXPECT_EQ(hud->getBlockCount(), bricksBefore - 7);
  // The ball's hit scores 1 and raises its run to 2; the six in the blast
  // go on from there at 1.5 times.
  EXPECT_EQ(player->getScore(), 1 + blastAwards(2, 6));
  // Each brick bursts in its colour; the bomb in a big explosion above it.
  const std::map<std::string, int> effects = {{"Green Block", 1},  {"Black Block", 2}, {"Red Block", 1},
                                              {"Yellow Block", 1}, {"White Block", 1}, {"Blue Block", 1},
                                              {"Ball Xplosion", 1}};
  EXPECT_EQ(playingEffects(), effects);

  frames(kHalfSecond - 6);
  EXPECT_TRUE(bomb.docked);
  EXPECT_FALSE(bomb.gameObject().getComponent<Collider2D>()->enabled());
  EXPECT_EQ(bomb.transform().position(), (Vec3{15, 15, 0}));
  EXPECT_EQ(hud->getBombsInPlay(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pulse, BlastAtPulse, ::testing::Values(0.0, 0.5),
                         [](const auto& test) { return test.param == 0.0 ? "Half" : "Full"; });

TEST_F(BombTest, ABombInTheBlastGoesOffInTurnCreditingTheSameBall) {
  Bomb& first = bombOn(brickAt(kCentre.x, kCentre.y), true);
  Bomb& second = bombOn(at({3, 2}), true);
  breakWith(brickAt(kCentre.x, kCentre.y), *ball);
  frames(8);
  EXPECT_TRUE(second.gameObject().getComponent<Collider2D>()->enabled());
  EXPECT_EQ(field<Ball*>(second, "_ballz"), ball);
  // The second blast reaches one column further right; the left column and
  // the top and bottom rows stay.
  const std::set<Cell> expected = {{3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 1}, {4, 2}, {4, 3}};
  EXPECT_EQ(gone(), expected);
  EXPECT_EQ(player->getScore(), 1 + blastAwards(2, 9));
  EXPECT_EQ(plays("explosion"), 2);
  EXPECT_EQ(hud->getBombsInPlay(), 2);
  frames(kHalfSecond);
  EXPECT_TRUE(first.docked && second.docked);
  EXPECT_EQ(hud->getBombsInPlay(), 0);
}

TEST_F(BombTest, ABlastLaunchesThePickupOfABrickItTakesAndParksItsBadge) {
  Brick& carrier = at({1, 2});
  BallBonus* pickup = hud->gimmeaBallBonus(carrier.transform().position());
  Powerup* badge = hud->gimmeaPowerup(carrier.transform().position());
  ASSERT_TRUE(pickup && badge);
  carrier.hasBallBonus = true;
  field<BallBonus*>(carrier, "_ballBonus") = pickup;
  field<Powerup*>(carrier, "_powerUp") = badge;
  bombOn(brickAt(kCentre.x, kCentre.y), true);
  breakWith(brickAt(kCentre.x, kCentre.y), *ball);
  frames(3);
  EXPECT_FALSE(carrier.gameObject().activeSelf());
  EXPECT_TRUE(pickup->inUse);
  EXPECT_FALSE(pickup->attachedToBrick);
  EXPECT_LT(pickup->translation.y, 0);
  EXPECT_LT(pickup->transform().position().y, kY[2]);
  EXPECT_FALSE(badge->inUse);
  EXPECT_FALSE(carrier.hasBallBonus);
}

TEST_F(BombTest, EachHandOutDrawsTheKindAnewAndShowsItsPicture) {
  Bomb* bomb = bombs()[0];
  std::set<bool> kinds;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(hud->gimmeaBomb(kOpenField), bomb);
    kinds.insert(bomb->isRealBomb());
    const SpriteRenderer* renderer = bomb->gameObject().getComponent<SpriteRenderer>();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->sprite(), bomb->isRealBomb() ? bomb->bomb : bomb->lightsout);
    bomb->dock();
  }
  EXPECT_EQ(kinds.size(), 2u);
}

// A level may start a brick with a lights-out bomb: the hand-out still
// draws (so the game's random stream runs as before), but the preset wins.
TEST_F(BombTest, APresetLightsOutBombDarkensWhateverTheDrawSaid) {
  const int carriers = static_cast<int>(std::min<size_t>(bombs().size(), 5));
  ASSERT_GE(carriers, 2);
  for (int c = 0; c < carriers; ++c) {
    at({c, 0}).explodes = true;
    at({c, 0}).lightsOutBomb = true;
  }
  holdDraws(false);
  frames(1);
  holdDraws(true);
  for (int c = 0; c < carriers; ++c) {
    Bomb* bomb = field<Bomb*>(at({c, 0}), "_bomb");
    ASSERT_TRUE(bomb) << c;
    EXPECT_FALSE(bomb->isRealBomb()) << c;
    EXPECT_EQ(bomb->gameObject().getComponent<SpriteRenderer>()->sprite(), bomb->lightsout) << c;
    EXPECT_FALSE(at({c, 0}).lightsOutBomb) << "spent with its bomb, column " << c;
  }
}

TEST_F(BombTest, ThePulseScalesARealBombHalfToFullAndALightsOutBombLess) {
  Bomb& real = bombOn(at({0, 0}), true);
  Bomb& dark = bombOn(at({4, 4}), false);
  float realLow = 9, realHigh = 0, darkLow = 9, darkHigh = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const float r = real.transform().localScale().x, d = dark.transform().localScale().x;
    realLow = std::min(realLow, r), realHigh = std::max(realHigh, r);
    darkLow = std::min(darkLow, d), darkHigh = std::max(darkHigh, d);
  }
  EXPECT_NEAR(realLow, 0.5f, 0.02f);
  EXPECT_NEAR(realHigh, 1.0f, 0.02f);
  EXPECT_NEAR(darkLow, 0.8f, 0.01f);
  EXPECT_NEAR(darkHigh, 1.05f, 0.01f);
}

// Left alone, a lights-out bomb that went off and a real bomb whose blast met
// nothing would keep their units of the count for the rest of the level.
struct BombThatWentOff : BombTest, ::testing::WithParamInterface<bool> {};

TEST_P(BombThatWentOff, ComesBackToItsPool) {
  const bool real = GetParam();
  Bomb* bomb = hud->gimmeaBomb(kOpenField);
  ASSERT_NE(bomb, nullptr);
  field<bool>(*bomb, "_bomb") = real;
  bomb->xplode(ball);
  EXPECT_EQ(bomb->docked, !real);
  if (real) {
    frames(kHalfSecond - 2);
    EXPECT_FALSE(bomb->docked);
    frames(2);
  }
  EXPECT_TRUE(bomb->docked);
  EXPECT_EQ(hud->getBombsInPlay(), 0);
  EXPECT_EQ(hud->gimmeaBomb(kOpenField), bomb);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BombThatWentOff, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "RealOverNothing" : "LightsOut"; });

TEST_F(BombTest, AParkingCallLeftFromAnEarlierBlastDoesNotParkABombHandedOutAgain) {
  Bomb* bomb = hud->gimmeaBomb(kOpenField);
  ASSERT_NE(bomb, nullptr);
  field<bool>(*bomb, "_bomb") = true;
  bomb->xplode(ball);
  frames(18);
  // Something enters the blast late: its call comes due 0.3 s after the
  // bomb has been parked.
  bomb->onTriggerEnter(*scene->findWithTag("Left Wall")->getComponent<Collider2D>());
  frames(kHalfSecond - 18);
  ASSERT_TRUE(bomb->docked);
  Brick& carrier = at({0, 0});
  ASSERT_EQ(hud->gimmeaBomb(carrier.transform().position()), bomb);
  frames(kHalfSecond);
  EXPECT_FALSE(bomb->docked);
  EXPECT_EQ(bomb->transform().position(), carrier.transform().position());
  EXPECT_EQ(hud->getBombsInPlay(), 1);
  // Its own blast still parks it.
  field<bool>(*bomb, "_bomb") = true;
  bomb->xplode(ball);
  frames(kHalfSecond);
  EXPECT_TRUE(bomb->docked);
  EXPECT_EQ(hud->getBombsInPlay(), 0);
}

}  // namespace
}  // namespace bb::test
