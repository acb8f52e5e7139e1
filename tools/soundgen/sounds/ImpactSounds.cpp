#include <cmath>

#include "soundgen/dsp/Envelope.h"
#include "soundgen/dsp/Filter.h"
#include "soundgen/dsp/Random.h"
#include "soundgen/sounds/Sounds.h"
#include "soundgen/synth/Modal.h"

namespace bb::soundgen::sounds {

namespace {

// A very short filtered noise burst: the contact "tick" in front of a tone.
Mono contactNoise(double seconds, double lowCutHz, double highCutHz, std::uint64_t seed) {
  Random noise(seed);
  OnePoleHighPass lowCut(lowCutHz);
  StateVariableFilter highCut(StateVariableFilter::Mode::LowPass);
  highCut.set(highCutHz, 0.707);
  Mono out(samplesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = highCut.process(lowCut.process(noise.bipolar())) * static_cast<float>(percussive(t, 0.0003, seconds));
  }
  return out;
}

}  // namespace

Mono plink1() {
  // E6 with its octave and twelfth; the low A adds a bit of body so it does
  // not sound thin on the paddle.
  Mono out = renderModes(
      {
          {1318.5, 1.0f, 0.12},
          {2637.0 * 1.002, 0.3f, 0.06},
          {3955.5, 0.1f, 0.03},
          {659.3, 0.22f, 0.04},
      },
      0.12, 0.035, 0.004);
  mixInto(out, contactNoise(0.006, 2000.0, 7000.0, 11), 0, 0.25f);
  // Soften the very top: this plays at every paddle touch.
  OnePoleLowPass soften(9000.0);
  for (float& s : out) {
    s = soften.process(s);
  }
  return out;
}

Mono plink2() {
  // Partials of a free bar (1 : 2.76 : 5.40 : 8.93) sound glassy; each higher
  // one dies faster so the crack turns into a clean chime.
  constexpr double kRoot = 1760.0;
  Mono out = renderModes(
      {
          {kRoot, 1.0f, 0.18},
          {kRoot * 2.756, 0.42f, 0.09},
          {kRoot * 5.404, 0.18f, 0.045},
          {kRoot * 8.933, 0.08f, 0.02},
          {kRoot * 0.5, 0.15f, 0.05},
      },
      0.18, 0.02, 0.003);
  // The crack: a bright splinter of noise at the very start.
  mixInto(out, contactNoise(0.012, 3500.0, 11000.0, 23), 0, 0.55f);
  return out;
}

Mono plonk() {
  // A small wooden block: a low fundamental with inharmonic overtones that
  // die almost at once, then a low-pass so nothing rings bright.
  constexpr double kRoot = 290.0;
  Mono out = renderModes(
      {
          {kRoot, 1.0f, 0.1},
          {kRoot * 2.71, 0.35f, 0.04},
          {kRoot * 4.8, 0.12f, 0.02},
      },
      0.1, 0.12, 0.006);
  mixInto(out, contactNoise(0.008, 200.0, 2500.0, 37), 0, 0.4f);
  StateVariableFilter dull(StateVariableFilter::Mode::LowPass);
  dull.set(2200.0, 0.8);
  for (float& s : out) {
    s = dull.process(s);
  }
  return out;
}

}  // namespace bb::soundgen::sounds
