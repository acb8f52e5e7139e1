#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "bonuses/BonusFixture.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Contact2D.h"
#include "platform/ui/Text.h"

// While `gCounting` is on, every allocation of this test program is counted,
// and so is every byte-wise comparison (which is what comparing text comes
// down to): a brick hit is the game's busiest path, and it must neither
// reach the heap nor compare names.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
std::atomic<long> gComparisons{0};

int compareBytes(const void* a, const void* b, std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gComparisons.fetch_add(1, std::memory_order_relaxed);
  const auto* x = static_cast<const volatile unsigned char*>(a);
  const auto* y = static_cast<const volatile unsigned char*>(b);
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}
}  // namespace

// The program's own definitions come before the C library's, for the game's
// code and the libraries alike.
extern "C" int memcmp(const void* a, const void* b, std::size_t n) { return compareBytes(a, b, n); }
extern "C" int bcmp(const void* a, const void* b, std::size_t n) { return compareBytes(a, b, n); }

void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// GCC cannot see that these pair with the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace bb::test {
namespace {

struct BrickHitAllocationTest : BonusFixture {
  void SetUp() override {
    open();
    skipCountDown();
    // The pooled digits start opaque and rise once; they are free to reuse
    // when they have faded back to their rest.
    frames(120);
  }
  // Both sides of the touch, as the physics reports it: the ball's handler,
  // then the brick's.
  static void hit(Brick& brick, Ball& ball) {
    Contact2D onBall;
    onBall.otherObject = &brick.gameObject();
    onBall.otherCollider = brick.gameObject().getComponent<Collider2D>();
    ball.onContactBegin(onBall);
    breakWith(brick, ball);
  }
};

TEST_F(BrickHitAllocationTest, BreakingBricksOfEveryColourAllocatesAndComparesNothing) {
  Ball& ball = ballHeldAt({-2.4f, 6.5f, 0});
  // The first hit may still grow what every later one reuses (the list of
  // pending delayed calls, the trail's colours).
  hit(brickAt(-4.8f, 7.5f), ball);  // red
  const std::vector<Brick*> bricks = {
      &brickAt(-2.4f, 7.5f),  // yellow
      &brickAt(0, 7.5f),      // green
      &brickAt(2.4f, 7.5f),   // blue
      &brickAt(4.8f, 7.5f),   // purple
      &brickAt(-4.8f, 6.5f),  // white
      &brickAt(2.4f, 6.5f),   // black
  };
  // Sound on, played into no device: the game's side of playing it counts.
  AudioDevice* device = services.audio;
  services.audio = nullptr;
  const int32_t scoreBefore = player->getScore();
  const auto count = [](const std::function<void()>& run) {
    gAllocations = 0;
    gComparisons = 0;
    gCounting = true;
    run();
    gCounting = false;
  };
  count([&] {
    for (size_t i = 0; i < 3; ++i) hit(*bricks[i], ball);
  });
  EXPECT_EQ(gAllocations.load(), 0);
  // The score label compares its new text with the old one (it redraws
  // only what changed); that is the label's business, so the other hits
  // run without it.
  Text* label = hud->scoreText;
  hud->scoreText = nullptr;
  count([&] {
    for (size_t i = 3; i < bricks.size(); ++i) hit(*bricks[i], ball);
  });
  hud->scoreText = label;
  services.audio = device;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_EQ(gComparisons.load(), 0);
  // The hits did what hits do: scored, burst and reported the bricks.
  EXPECT_GT(player->getScore(), scoreBefore);
  EXPECT_EQ(hud->getBlockCount(), 23 - 1 - static_cast<int32_t>(bricks.size()));
}

}  // namespace
}  // namespace bb::test
