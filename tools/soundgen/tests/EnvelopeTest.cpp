#include <gtest/gtest.h>

#include <cmath>

#include "soundgen/dsp/Envelope.h"
#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {
namespace {

// Largest change between neighbouring samples: a jump here is a click.
double largestStep(const Adsr& env, double gate) {
  double worst = 0.0;
  double previous = env.at(0.0, gate);
  for (double t = 1.0 / kSampleRate; t < env.end(gate) + 0.01; t += 1.0 / kSampleRate) {
    const double level = env.at(t, gate);
    worst = std::max(worst, std::fabs(level - previous));
    previous = level;
  }
  return worst;
}

TEST(Envelope, AdsrStartsAndEndsSilentWithoutJumps) {
  struct Case {
    Adsr env;
    double gate;
  };
  // Includes a gate shorter than the attack (released mid-rise), a zero
  // attack and a zero release (both clamped to a click-free minimum).
  for (const Case& c : {Case{{0.01, 0.1, 0.5, 0.2}, 0.5}, Case{{0.05, 0.1, 0.5, 0.2}, 0.02},
                        Case{{0.0, 0.05, 0.0, 0.05}, 0.3}, Case{{0.01, 0.0, 1.0, 0.0}, 0.2}}) {
    EXPECT_EQ(c.env.at(0.0, c.gate), 0.0);
    EXPECT_EQ(c.env.at(c.env.end(c.gate), c.gate), 0.0);
    EXPECT_LT(largestStep(c.env, c.gate), 0.03) << "gate " << c.gate;
  }
}

TEST(Envelope, AdsrReachesPeakThenSettlesOnSustain) {
  const Adsr env{0.01, 0.1, 0.4, 0.2};
  EXPECT_NEAR(env.at(0.01, 1.0), 1.0, 1e-9);
  EXPECT_NEAR(env.at(0.5, 1.0), 0.4, 1e-3);
  EXPECT_NEAR(env.at(1.0 + 0.1, 1.0), 0.4 * 0.25, 1e-3);  // halfway through a quadratic release
}

TEST(Envelope, PercussiveFallsToExactSilence) {
  EXPECT_EQ(percussive(0.0, 0.001, 0.2), 0.0);
  EXPECT_NEAR(percussive(0.0015, 0.001, 0.2), 1.0, 1e-9);
  EXPECT_LT(percussive(0.19, 0.001, 0.2), 0.001);
  EXPECT_EQ(percussive(0.2, 0.001, 0.2), 0.0);
  EXPECT_EQ(percussive(-0.1, 0.001, 0.2), 0.0);
}

TEST(Envelope, SweepGlidesExponentiallyThenHolds) {
  const Sweep up{100.0, 400.0, 1.0};
  EXPECT_DOUBLE_EQ(up.at(0.0), 100.0);
  EXPECT_NEAR(up.at(0.5), 200.0, 1e-9);  // an octave per half second
  EXPECT_DOUBLE_EQ(up.at(2.0), 400.0);
}

}  // namespace
}  // namespace bb::soundgen
