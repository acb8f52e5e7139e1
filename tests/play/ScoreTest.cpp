/*
 * Checks what a hit is worth and how its points appear as floating digits. The fixture serves one
 * ball, and the tests call its giveScore directly instead of steering it into bricks. An award
 * raises the player's score and the ball's multiplier and takes digit objects from a shared pool,
 * which the tests read back by tag and position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "play/PlayFixture.h"

namespace bb::test {
namespace {

struct Digit {
  std::string name;
  float dx;
  friend bool operator==(const Digit& a, const Digit& b) { return a.name == b.name && std::abs(a.dx - b.dx) < 1e-5f; }
};
std::ostream& operator<<(std::ostream& out, const Digit& d) { return out << d.name << "@" << d.dx; }

struct ScoreTest : ::testing::Test, PlayFixture {
  // The depth is not zero, so the check that digits float at z 0 proves they do not copy it.
  static constexpr Vec3 kHit{2, 3, 0.7f};
  Ball* ball = nullptr;

  void SetUp() override {
    keepLevelRunning();
    open();
    pastCountDown();
    ball = ballInPlay();
  }
  void ballsInPlay(int n) {
    while (player->getNumberOfBalls() < n) player->spawnBall(0);
  }
  // The digits floating now, in pool order, as offsets from the hit.
  std::vector<Digit> floating() {
    std::vector<Digit> found;
    for (GameObject* d : player->graphicsPool) {
      if (d->getComponent<FloatingNumber>()->isFree()) continue;
      const Vec3 p = d->transform().position();
      EXPECT_FLOAT_EQ(p.y, kHit.y);
      EXPECT_EQ(p.z, 0);
      found.push_back({d->tag(), p.x - kHit.x});
    }
    return found;
  }
};

TEST_F(ScoreTest, AwardsMultiplyAndFloatTheirDigitsLeftToRight) {
  struct Case {
    int balls;
    int32_t multiplier;
    float extra;
    bool isStatic;
    int32_t points;
    std::vector<Digit> digits;  // in the order the pool hands them out
  };
  const float a = 0.45f, b = 0.9f;
  // Points are balls x multiplier x extra with the fraction dropped: 2 x 3 x 1.5 = 9, and 1 x 1 x
  // 1.5 gives 1. A static award leaves the multiplier out: 2 x 5 = 10. At 1050, with four digits,
  // nothing floats.
  const std::vector<Case> cases = {
      {1, 1, 1.0f, false, 1, {{"number1", 0}}},
      {1, 10, 1.0f, false, 10, {{"number0", a}, {"number1", 0}}},
      {3, 45, 1.0f, false, 135, {{"number1", 0}, {"number3", a}, {"number5", b}}},
      // The same digit three times: units are handed out first, rightmost.
      {3, 37, 1.0f, false, 111, {{"number1", b}, {"number1", a}, {"number1", 0}}},
      {15, 70, 1.0f, false, 1050, {}},
      {1, 1, 1.5f, false, 1, {{"number1", 0}}},
      {2, 3, 1.0f, false, 6, {{"number6", 0}}},
      {2, 3, 1.5f, false, 9, {{"number9", 0}}},
      {2, 3, 5.0f, true, 10, {{"number0", a}, {"number1", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    for (GameObject* d : player->graphicsPool) d->getComponent<FloatingNumber>()->clear();
    // ballsInPlay only adds balls, so those left from the case before are docked first; otherwise
    // 15 would carry over into the next row.
    for (Ball* other : balls()) {
      if (other != ball) other->dockBall();
    }
    ballsInPlay(c.balls);
    field<int32_t>(*ball, "_scoreMultiplier") = c.multiplier;
    const int32_t before = player->getScore();

    ball->giveScore(kHit, c.extra, c.isStatic);

    EXPECT_EQ(player->getScore() - before, c.points);
    EXPECT_EQ(hud->scoreText->text(), std::to_string(player->getScore()));
    EXPECT_EQ(ball->scoreMultiplier(), c.multiplier + 1);
    EXPECT_EQ(floating(), c.digits);
  }
}

// The multiplier grows with each award, so two hits give 1 + 2 = 3; the paddle contact resets it
// and the third adds 1.
TEST_F(ScoreTest, TouchingThePaddleBetweenTwoBricksMakesTheSecondWorthTheBaseAgain) {
  ball->giveScore(kHit, 1.0f, false);
  ball->giveScore(kHit, 1.0f, false);
  EXPECT_EQ(player->getScore(), 3);
  ball->onContactBegin(contactWith(*paddle));
  ball->giveScore(kHit, 1.0f, false);
  EXPECT_EQ(player->getScore(), 4);
}

TEST_F(ScoreTest, BusyDigitsGrowThePoolByOne) {
  ASSERT_EQ(player->graphicsPool.size(), 70u);
  // The pool holds seven free objects for this digit, so the eighth call has to add one.
  for (int i = 0; i < 8; ++i) player->FireUpFloatingNumber("number4", kHit);
  EXPECT_EQ(player->graphicsPool.size(), 71u);
  EXPECT_EQ(player->graphicsPool.back()->tag(), "number4");
}

}  // namespace
}  // namespace bb::test
