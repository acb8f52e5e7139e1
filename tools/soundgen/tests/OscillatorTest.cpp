#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "soundgen/dsp/Oscillator.h"
#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {
namespace {

// A frequency of 3/37 of the sample rate repeats every 37 samples over three
// cycles, so its harmonics fall on DFT bins that are multiples of 3 (of a
// 37-sample frame) while everything folded back from above Nyquist lands on
// the other bins. Their energy share is the aliasing.
constexpr int kFrame = 37;
constexpr int kCycles = 3;

Mono steadyState(Wave wave, double frequency, float width = 0.5f) {
  Oscillator osc(wave);
  osc.setPulseWidth(width);
  Mono out;
  for (int i = 0; i < 200 * kFrame; ++i) {
    const float y = osc.next(frequency);
    if (i >= 100 * kFrame) {  // skip the start so the frame is periodic
      out.push_back(y);
    }
  }
  return out;
}

double aliasingDb(const Mono& signal) {
  double harmonic = 0.0;
  double alias = 0.0;
  for (int bin = 1; bin <= kFrame / 2; ++bin) {
    std::complex<double> sum;
    for (std::size_t n = 0; n < signal.size(); ++n) {
      sum += static_cast<double>(signal[n]) * std::polar(1.0, -2.0 * kPi * bin * static_cast<double>(n) / kFrame);
    }
    (bin % kCycles == 0 ? harmonic : alias) += std::norm(sum);
  }
  return 10.0 * std::log10(alias / harmonic);
}

// The same waves without any band-limiting, for comparison.
double naiveAliasingDb(Wave wave, double frequency, double width) {
  Mono naive;
  double phase = 0.0;
  for (int i = 0; i < 100 * kFrame; ++i) {
    double y = 0.0;
    if (wave == Wave::Saw) {
      y = 2.0 * phase - 1.0;
    } else if (wave == Wave::Square) {
      y = phase < width ? 1.0 : -1.0;
    } else {
      y = phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
    }
    naive.push_back(static_cast<float>(y));
    phase += frequency / kSampleRate;
    phase -= std::floor(phase);
  }
  return aliasingDb(naive);
}

TEST(Oscillator, BandLimitedWavesAliasFarLessThanNaiveOnes) {
  const double frequency = static_cast<double>(kSampleRate) * kCycles / kFrame;  // ~3.6 kHz, a high lead note
  struct Case {
    Wave wave;
    float width;
    double maxAliasingDb;
  };
  // Naive waves sit at about -10 dB (saw, square) and -32 dB (triangle)
  // here. A wrong sign or offset in a correction makes things worse than
  // naive, not better.
  for (const Case& c : {Case{Wave::Saw, 0.5f, -25.0}, Case{Wave::Square, 0.5f, -25.0}, Case{Wave::Square, 0.25f, -25.0},
                        Case{Wave::Triangle, 0.5f, -40.0}}) {
    const double aliasing = aliasingDb(steadyState(c.wave, frequency, c.width));
    EXPECT_LT(aliasing, c.maxAliasingDb) << static_cast<int>(c.wave) << " width " << c.width;
    EXPECT_LT(aliasing, naiveAliasingDb(c.wave, frequency, c.width) - 10.0) << static_cast<int>(c.wave);
  }
}

TEST(Oscillator, WavesAreBoundedAndCentred) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
    for (float width : {0.5f, 0.1f}) {
      const Mono signal = steadyState(wave, 440.0, width);
      // A DC-free pulse swings further on its short side.
      const float offset = wave == Wave::Square ? std::fabs(2.0f * width - 1.0f) : 0.0f;
      EXPECT_LE(peakOf(signal), 1.15f + offset) << static_cast<int>(wave);
      EXPECT_GT(peakOf(signal), 0.8f) << static_cast<int>(wave);
      EXPECT_NEAR(meanOf(signal), 0.0, 0.05) << static_cast<int>(wave) << " width " << width;
    }
  }
}

}  // namespace
}  // namespace bb::soundgen
