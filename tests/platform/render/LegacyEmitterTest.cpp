/*
 * Runs a particle emitter in a real scene and checks the colours, sizes and positions its
 * particles get. Each emitter test builds its own TrailFixture, adds animators and settings first,
 * calls ready, then steps frames or asks the emitter about a hand-made particle. Expected counts
 * rest on frames of 1/60 s: 600 particles a second make 10 in one frame.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/ColorAnimator.h"
#include "platform/render/LegacyEmitter.h"

namespace bb::test {
namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

struct TrailFixture : RenderFixture {
  GameObject& ball = make("Smoke Trail");
  LegacyEmitter& emitter = ball.addComponent<LegacyEmitter>();

  // Adds one more animator at each call, so call it before ready. Four equal keys and a
  // transparent fifth hold the colour until 3/4 of the life, then fade it.
  ColorAnimator& animator(Color c, float grow = 0) {
    ColorAnimator& a = ball.addComponent<ColorAnimator>();
    a.setColorAnimation({c, c, c, c, Color{c.r, c.g, c.b, 0}});
    a.setSizeGrow(grow);
    return a;
  }
};

TEST(LegacyEmitterColours, TwoAnimatorsAlternateParticleByParticle) {
  TrailFixture f;
  f.animator(kRed);
  f.animator(kBlue);
  f.emitter.setMinEmission(60);
  f.emitter.setMaxEmission(60);
  RenderFixture::ready(f.ball);
  f.frames(20);
  ASSERT_GE(f.emitter.particleCount(), 10u);
  int red = 0, blue = 0;
  for (const Particle& p : f.emitter.particles()) {
    const Color c = f.emitter.colorOf(p);
    const Color expected = p.serial % 2 == 0 ? kRed : kBlue;
    EXPECT_EQ(c.r, expected.r) << "particle " << p.serial;
    EXPECT_EQ(c.b, expected.b) << "particle " << p.serial;
    (c.r > 0 ? red : blue)++;
  }
  // Serials that follow each other without a gap split evenly, or with one left over when their
  // number is odd.
  EXPECT_NEAR(red, blue, 1) << "both colour sets show";
}

TEST(LegacyEmitterColours, FadesOverLifeAndGrows) {
  TrailFixture f;
  f.animator(kRed, /*grow=*/1);
  f.emitter.setMinEnergy(1);
  f.emitter.setMaxEnergy(1);
  f.emitter.setMinSize(0.2f);
  f.emitter.setMaxSize(0.2f);
  RenderFixture::ready(f.ball);
  Particle p;
  p.lifetime = 1;
  p.size = 0.2f;
  p.age = 0.5f;
  EXPECT_FLOAT_EQ(f.emitter.colorOf(p).a, 1);
  // 0.2 * (1 + 1 * 0.5) = 0.3; with a life of 1 s, age and share of life are the same number.
  EXPECT_FLOAT_EQ(f.emitter.sizeOf(p), 0.3f);
  p.age = 0.875f;  // halfway between the last two keys
  EXPECT_FLOAT_EQ(f.emitter.colorOf(p).a, 0.5f);
  EXPECT_FLOAT_EQ(f.emitter.colorOf(p).r, 1);
}

TEST(LegacyEmitterColours, SetColorAnimationCopiesWhatItIsGiven) {
  ColorAnimator a;
  const std::vector<Color> before = a.colorAnimation;
  a.setColorAnimation({kRed, kBlue});
  ASSERT_EQ(a.colorAnimation.size(), ColorAnimator::kColorCount);
  EXPECT_EQ(a.colorAnimation[0], kRed);
  EXPECT_EQ(a.colorAnimation[1], kBlue);
  // A short list replaces only the leading keys; a longer one is cut, so the size stays fixed.
  EXPECT_EQ(a.colorAnimation[2], before[2]);
  a.setColorAnimation(std::vector<Color>(7, kBlue));
  EXPECT_EQ(a.colorAnimation.size(), ColorAnimator::kColorCount);
  EXPECT_EQ(a.colorAnimation[4], kBlue);
}

TEST(LegacyEmitterMotion, EmitsAlongThePathAndStopsWhenTold) {
  TrailFixture f;
  f.emitter.setMinEmission(600);
  f.emitter.setMaxEmission(600);
  f.emitter.setEmitterVelocityScale(0);
  RenderFixture::ready(f.ball);
  f.frames(1);
  // Drops what was born at the origin, so the ten counted below all come from the moving frame.
  f.emitter.clearParticles();
  f.ball.transform().setPosition({6, 0, 0});  // a fast ball: 6 units in one frame
  f.frames(1);
  ASSERT_EQ(f.emitter.particleCount(), 10u);
  float lowest = 10, highest = -10;
  for (const Particle& p : f.emitter.particles()) {
    lowest = std::min(lowest, p.position.x);
    highest = std::max(highest, p.position.x);
  }
  // Ten particles spread over 6 units lie about 0.6 apart, so the first falls below 1.
  EXPECT_LT(lowest, 1.f) << "the trail covers the path, not one clump";
  EXPECT_FLOAT_EQ(highest, 6);

  f.emitter.setEmit(false);
  f.frames(1);
  EXPECT_EQ(f.emitter.particleCount(), 10u);
  f.frames(200);  // energy 3 s
  EXPECT_EQ(f.emitter.particleCount(), 0u);
}

}  // namespace
}  // namespace bb::test
