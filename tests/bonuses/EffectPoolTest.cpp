/*
 * Checks the player's two effect pools: particle bursts, and digits that rise and fade. Both are
 * flat lists with seven entries per kind, so kind k starts at index 7k, and the tests look entries
 * up by that index. A request takes the first idle entry of its kind; when all seven are busy, a
 * new one is appended and stays for reuse. Tests read the pools right after a request or after
 * stepping frames.
 */
#include <string>
#include <vector>

#include "bonuses/BonusFixture.h"
#include "bonuses/FloatingNumber.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace bb::test {
namespace {

// The order is that of the pool and must stay so: index / 7 picks the name. "Ball Xplosion" is
// number 8 and fills entries 56 to 62.
const std::vector<std::string> kEffectKinds = {"Green Block",  "Red Block",    "Blue Block",
                                               "Yellow Block", "Purple Block", "White Block",
                                               "Black Block",  "Wall Hit",     "Ball Xplosion"};
constexpr Vec3 kRest{100, 100, 100};

// Every particle system of an effect, on its root and its children.
std::vector<ParticleSystem*> systemsOf(const GameObject& effect) {
  return effect.getComponentsInChildren<ParticleSystem>();
}
// One playing system makes the whole effect busy. An effect without any systems counts as idle,
// which is why the pool test also checks that each has some.
bool busy(const GameObject& effect) {
  for (const ParticleSystem* p : systemsOf(effect)) {
    if (p->isPlaying()) return true;
  }
  return false;
}

struct EffectPoolTest : BonusFixture {
  void SetUp() override { open(); }
  // Returns indices in rising order over the whole pool, so appended entries show up as 63 and
  // above.
  std::vector<size_t> busyEntries(std::string_view kind) const {
    std::vector<size_t> found;
    for (size_t i = 0; i < player->particlePool.size(); ++i) {
      if (player->particlePool[i]->tag() == kind && busy(*player->particlePool[i])) found.push_back(i);
    }
    return found;
  }
  // Watches the green bursts only, and gives up after 300 frames, which is 5 s.
  void playOut() {
    for (int i = 0; i < 300 && !busyEntries("Green Block").empty(); ++i) frames(1);
  }
};

// Nine kinds of seven make 63 bursts; ten digits of seven make 70 numbers.
TEST_F(EffectPoolTest, SevenOfEachKindInOrderNoneOfThemPlayingAndSevenOfEachDigit) {
  ASSERT_EQ(player->particlePool.size(), 63u);
  for (size_t i = 0; i < 63; ++i) {
    const GameObject& effect = *player->particlePool[i];
    EXPECT_EQ(effect.tag(), kEffectKinds[i / 7]) << i;
    EXPECT_FALSE(systemsOf(effect).empty()) << i;
    EXPECT_FALSE(busy(effect)) << i;
  }
  ASSERT_EQ(player->graphicsPool.size(), 70u);
  for (size_t i = 0; i < 70; ++i) {
    EXPECT_EQ(player->graphicsPool[i]->tag(), "number" + std::to_string(i / 7)) << i;
    EXPECT_NE(player->graphicsPool[i]->getComponent<FloatingNumber>(), nullptr) << i;
  }
}

struct EveryKind : EffectPoolTest, ::testing::WithParamInterface<size_t> {};

TEST_P(EveryKind, PlaysWhereItIsAskedFor) {
  const std::string& kind = kEffectKinds[GetParam()];
  const Vec3 at{3, -2, 0};
  player->PlayPooledParticle(kind, at);
  // In a fresh pool the first entry of the kind is idle and must be the one taken: for "Wall Hit",
  // number 7, that is entry 49.
  ASSERT_EQ(busyEntries(kind), (std::vector<size_t>{GetParam() * 7}));
  GameObject& effect = *player->particlePool[GetParam() * 7];
  EXPECT_EQ(effect.transform().position(), at);
  frames(2);
  for (const ParticleSystem* p : systemsOf(effect)) EXPECT_GT(p->particleCount(), 0u) << kind;
  frames(150);
  EXPECT_FALSE(busy(effect)) << kind << " still plays after 2.5 s";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Range<size_t>(0, 9), [](const auto& test) {
  std::string name = kEffectKinds[test.param];
  // GoogleTest allows no spaces in parameter names, so "Wall Hit" becomes "WallHit".
  std::erase(name, ' ');
  return name;
});

TEST_F(EffectPoolTest, AnEighthBurstOfAColourAddsOneWhichIsReusedLikeTheOthers) {
  // No frame runs between these calls, so no burst can end and each call has to take the next
  // entry.
  for (int i = 0; i < 7; ++i) player->PlayPooledParticle("Green Block", {static_cast<float>(i), 0, 0});
  EXPECT_EQ(busyEntries("Green Block"), (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(player->particlePool.size(), 63u);
  player->PlayPooledParticle("Green Block", {9, 1, 0});
  // The new entry goes to the end, at index 63, so the blocks of the other kinds keep their
  // places.
  ASSERT_EQ(player->particlePool.size(), 64u);
  GameObject& added = *player->particlePool.back();
  EXPECT_EQ(added.tag(), "Green Block");
  EXPECT_TRUE(busy(added));
  EXPECT_EQ(added.transform().position(), (Vec3{9, 1, 0}));

  playOut();
  // The first idle burst goes first; the added one serves in its turn.
  player->PlayPooledParticle("Green Block", {});
  EXPECT_EQ(busyEntries("Green Block"), (std::vector<size_t>{0}));
  // Entry 0 is already playing, so these seven take 1 to 6 and then 63, and the pool does not grow
  // again.
  for (int i = 0; i < 7; ++i) player->PlayPooledParticle("Green Block", {});
  EXPECT_EQ(busyEntries("Green Block"), (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 63}));
  EXPECT_EQ(player->particlePool.size(), 64u);
}

TEST_F(EffectPoolTest, ABallXplosionShowsALittleAboveAndNotOnceTheGameIsOver) {
  player->ballXplosion({3, 2, 0});
  // 56 is 8 * 7, the first of its kind. The burst appears 0.75 above the ball, at 2.75 for a ball
  // at 2.
  ASSERT_EQ(busyEntries("Ball Xplosion"), (std::vector<size_t>{56}));
  EXPECT_EQ(player->particlePool[56]->transform().position(), (Vec3{3, 2.75f, 0}));
  field<bool>(*player, "_gameOver") = true;
  player->ballXplosion({-3, 2, 0});
  // No frame has passed, so the first burst still plays; a count of one means that the second call
  // started nothing.
  EXPECT_EQ(busyEntries("Ball Xplosion").size(), 1u);
}

// The rise and fade are per frame: the same while the game is paused.
struct DigitAtTimeScale : EffectPoolTest, ::testing::WithParamInterface<float> {};

TEST_P(DigitAtTimeScale, RisesAndFadesFor101FramesThenRests) {
  // 110 frames outlast the 101 of a full rise, so every digit is free before the time scale
  // changes.
  frames(110);  // the pooled digits' first, unseen rise from their rest
  for (const GameObject* digit : player->graphicsPool) ASSERT_TRUE(digit->getComponent<FloatingNumber>()->isFree());
  services.time.timeScale = GetParam();
  player->FireUpFloatingNumber("number3", {1, 2, 0});
  // The first "number3" sits at 3 * 7.
  GameObject& digit = *player->graphicsPool[21];
  FloatingNumber& number = *digit.getComponent<FloatingNumber>();
  EXPECT_EQ(digit.transform().position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(number.GetSprite()->color().a, 1);
  // From 2 the digit climbs 0.035 a frame, to 5.5 at frame 100. Fading by about 0.01 a frame
  // brings its alpha to almost nothing there, but still above zero, so it comes free one frame
  // later.
  for (int frame = 1; frame <= 100; ++frame) {
    frames(1);
    ASSERT_FALSE(number.isFree()) << frame;
    EXPECT_NEAR(digit.transform().position().y, 2 + 0.035f * static_cast<float>(frame), 1e-4f);
    EXPECT_GT(number.GetSprite()->color().a, 0);
  }
  frames(1);
  EXPECT_TRUE(number.isFree());
  EXPECT_LE(number.GetSprite()->color().a, 0);
}

INSTANTIATE_TEST_SUITE_P(Time, DigitAtTimeScale, ::testing::Values(1.f, 0.f),
                         [](const auto& test) { return test.param == 0 ? "Paused" : "Running"; });

TEST_F(EffectPoolTest, ADigitAddedUnderLoadShowsAtOnceAndRisesFromWhereItWasMade) {
  frames(110);
  for (int i = 0; i < 7; ++i) player->FireUpFloatingNumber("number5", {0, 0, 0});
  player->FireUpFloatingNumber("number5", {4, -1, 0});
  ASSERT_EQ(player->graphicsPool.size(), 71u);
  GameObject& added = *player->graphicsPool.back();
  EXPECT_EQ(added.tag(), "number5");
  frames(1);
  // One step up from -1 and one step of fading: an added digit starts at the place asked for,
  // without a first rise from the rest position.
  EXPECT_NEAR(added.transform().position().y, -1 + 0.035f, 1e-4f);
  EXPECT_NEAR(added.getComponent<SpriteRenderer>()->color().a, 0.99f, 1e-4f);
}

}  // namespace
}  // namespace bb::test
