/*
 * Steps particle systems through whole frames and checks when they emit, when they count as
 * playing and where their particles go. Every test gets its system from ParticleFixture::system,
 * which has already run the creation hooks, so later setters act on a system that is playing.
 * Times are counted in frames of 1/60 s. Tests that need exact counts set the rate to 0 and use
 * bursts or emit() instead.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/ParticleSystem.h"

namespace bb::test {
namespace {

struct ParticleFixture : RenderFixture {
  // The object stands at (2, 3), which the shape tests rely on. The pool holds 64 particles, and
  // equal lifetime bounds make every particle live equally long.
  ParticleSystem& system(bool looping, float rate, float lifetime = 0.5f) {
    GameObject& o = make("dust", {2, 3, 0});
    ParticleSystem& ps = o.addComponent<ParticleSystem>();
    ps.setLooping(looping);
    ps.setDuration(1);
    ps.setRateOverTime(rate);
    ps.setStartLifetime({lifetime, lifetime});
    ps.setMaxParticles(64);
    ready(o);
    return ps;
  }
};

TEST(ParticleSystemPlay, PlaysOnAwakeAndFinishesWhenEmissionIsTurnedOff) {
  ParticleFixture f;
  ParticleSystem& ps = f.system(/*looping=*/true, 60);
  EXPECT_TRUE(ps.isPlaying());
  f.frames(30);
  EXPECT_GT(ps.particleCount(), 0u);

  ps.setEmissionEnabled(false);
  EXPECT_TRUE(ps.isPlaying()) << "particles still alive";
  f.frames(20);  // 0.33 s: the youngest still have some life
  EXPECT_TRUE(ps.isPlaying());
  // 40 frames since emission ended are 0.67 s, more than the 0.5 s lifetime.
  f.frames(20);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());

  ps.setEmissionEnabled(true);  // the looping clock kept running
  f.frames(5);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_GT(ps.particleCount(), 0u);
}

TEST(ParticleSystemPlay, OneShotEndsAfterItsDurationAndStopLetsParticlesDie) {
  ParticleFixture f;
  ParticleSystem& ps = f.system(/*looping=*/false, 30);
  f.frames(61);  // the 1 s cycle is over, the last particles are younger than 0.5 s
  EXPECT_TRUE(ps.isPlaying());
  const size_t left = ps.particleCount();
  f.frames(1);
  EXPECT_LE(ps.particleCount(), left) << "no new particles after the cycle";
  f.frames(40);
  EXPECT_FALSE(ps.isPlaying());

  ps.play();
  f.frames(10);
  EXPECT_GT(ps.particleCount(), 0u);
  // Stopping ends emission only; the system counts as playing until its last particle dies.
  ps.stop();
  EXPECT_TRUE(ps.isPlaying());
  f.frames(40);
  EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystemPlay, BurstsFireOncePerCycleAndThePoolCaps) {
  ParticleFixture f;
  // With no steady rate and a lifetime longer than the test, the count is the sum of the bursts: 5
  // at frame 1, 8 at frame 31 (0.52 s), 13 at frame 61 (1.02 s).
  ParticleSystem& ps = f.system(/*looping=*/true, 0, /*lifetime=*/10);
  ps.setBursts({{0, 5}, {0.5f, 3}});
  ps.play();
  f.frames(1);
  EXPECT_EQ(ps.particleCount(), 5u);
  f.frames(30);
  EXPECT_EQ(ps.particleCount(), 8u);
  f.frames(30);  // past 1 s: the next cycle's first burst
  EXPECT_EQ(ps.particleCount(), 13u);

  // Only 64 - 13 = 51 of the 100 fit.
  ps.emit(100);
  EXPECT_EQ(ps.particleCount(), 64u) << "maxParticles bounds the pool";
  ps.clear();
  EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystemPlay, PausedGameTimeFreezesParticles) {
  ParticleFixture f;
  ParticleSystem& ps = f.system(/*looping=*/true, 0, /*lifetime=*/1);
  ps.setStartSpeed({2, 2});
  ps.emit(10);
  f.frames(1);
  std::vector<Vec2> before;
  for (const Particle& p : ps.particles()) before.push_back(p.position);

  f.services.time.timeScale = 0;
  // Two seconds of frames, twice the lifetime, so particles that aged would be gone.
  f.frames(120);
  ASSERT_EQ(ps.particleCount(), 10u);
  size_t i = 0;
  // Compares by index, so the order of particles must hold while time stands still.
  for (const Particle& p : ps.particles()) EXPECT_EQ(p.position, before[i++]);

  f.services.time.timeScale = 1;
  f.frames(70);
  EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(ParticleSystemShape, ConeAndGravityShapeTheMotion) {
  ParticleFixture f;
  ParticleSystem& ps = f.system(/*looping=*/true, 0, /*lifetime=*/5);
  ps.setShape(ParticleShape::Cone);
  ps.setShapeAngle(10);
  ps.setShapeDirection({1, 0});
  ps.setStartSpeed({4, 4});
  ps.setSimulationSpace(SimulationSpace::World);
  ps.transform().setEulerAngles({0, 0, 90});  // the cone turns with the object: now up
  ps.emit(20);
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.velocity.length(), 4, 1e-4f);
    // The angle is measured from the axis to the edge: at 10 degrees the upward part is at least 4
    // * cos(10°), about 3.94.
    EXPECT_GT(p.velocity.y, 4 * std::cos(10 * kDegToRad) - 1e-4f);
    EXPECT_EQ(p.position, (Vec2{2, 3}));
  }
  ps.setGravity(10);
  // Half a second at 10 takes 5 from an upward speed of at most 4.
  f.frames(30);
  for (const Particle& p : ps.particles()) EXPECT_LT(p.velocity.y, 0) << "gravity pulls down";
}

TEST(ParticleSystemShape, LocalSpaceParticlesMoveWithTheObject) {
  ParticleFixture f;
  ParticleSystem& ps = f.system(/*looping=*/true, 0, /*lifetime=*/5);
  ps.setStartSpeed({0, 0});
  ps.setStartSize({1, 1});
  ps.setShape(ParticleShape::Point);
  ps.emit(1);
  f.frames(1);
  // The left edge: centre 2 less half the size of 1. After the move it is -4 - 0.5, with no frame
  // run in between.
  EXPECT_NEAR(ps.bounds().x, 1.5f, 1e-4f);
  ps.transform().setPosition({-4, 3, 0});
  EXPECT_NEAR(ps.bounds().x, -4.5f, 1e-4f);

  ps.gameObject().setActive(false);
  EXPECT_EQ(ps.particleCount(), 0u) << "deactivating clears the effect";
  ps.gameObject().setActive(true);
  EXPECT_TRUE(ps.isPlaying()) << "and plays it again on awakening";
}

}  // namespace
}  // namespace bb::test
