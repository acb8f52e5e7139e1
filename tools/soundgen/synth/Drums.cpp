/*
 * Synthesises drum hits from oscillators and noise, one mono buffer per hit.
 * DrumInstrument::play() picks a recipe by sound, and each recipe runs a loop that works out the
 * time of the sample, shapes its sources with percussive envelopes and scales by velocity. Phases,
 * filters and noise generators are created inside the call, so no hit carries state into the next,
 * and the seed chooses the noise. Velocity is a plain gain applied after any saturation, so it
 * changes the loudness of a hit but not its tone.
 */
#include "soundgen/synth/Drums.h"

#include <array>
#include <cmath>
#include <vector>

#include "soundgen/dsp/Envelope.h"
#include "soundgen/dsp/Filter.h"
#include "soundgen/dsp/Oscillator.h"
#include "soundgen/dsp/Random.h"

namespace bb::soundgen {

namespace {

// Sine with a fast downward pitch sweep: the body of kicks and toms.
float sweptSine(double& phase, double frequency) {
  // Phase is counted in cycles and built up sample by sample, because the frequency changes along
  // the way; computing sin(2 pi f t) from the current frequency would give the wrong pitch during
  // a sweep. Each voice needs its own phase variable, starting at 0 and kept between calls.
  phase += frequency / kSampleRate;
  // Keeps only the fraction, so 1.01 becomes 0.01. The sine is unchanged and the value stays small
  // and precise.
  phase -= std::floor(phase);
  return static_cast<float>(std::sin(2.0 * kPi * phase));
}

// Six detuned squares through a high-pass: the metallic shimmer of cymbals.
class Metal {
 public:
  explicit Metal(std::uint64_t seed) : _noise(seed) {
    for (std::size_t i = 0; i < kFrequencies.size(); ++i) {
      // Partials are added in table order, because next() pairs each oscillator with its frequency
      // by index. Each one gets a different seed.
      _partials.emplace_back(Wave::Square, seed + i);
    }
  }
  // noiseMix blends from pure metal (0) to pure noise (1).
  float next(float noiseMix) {
    float metal = 0.0f;
    for (std::size_t i = 0; i < _partials.size(); ++i) {
      metal += _partials[i].next(kFrequencies[i]);
    }
    // Dividing by the number of partials keeps the stack at the level of a single square before it
    // is blended. The mix is meant to stay within 0 to 1, as the two weights add up to one only by
    // cancelling each other.
    return (1.0f - noiseMix) * metal / static_cast<float>(_partials.size()) + noiseMix * _noise.bipolar();
  }

 private:
  // The ratios are deliberately not whole numbers, 517.5 to 349 being about 1.48, so the stack
  // sounds like metal and not like a chord or a single note.
  static constexpr std::array<double, 6> kFrequencies{349.0, 517.5, 628.3, 888.6, 918.0, 1360.0};
  std::vector<Oscillator> _partials;
  Random _noise;
};

Mono kick(float tune, float velocity, std::uint64_t seed) {
  constexpr double kLength = 0.38;
  // Falls from 150 to 46 Hz within 0.09 s, both ends scaled by tune: at 1.1 that is 165 to 50.6
  // Hz. The length does not change with tune.
  const Sweep pitch{150.0 * tune, 46.0 * tune, 0.09, 0.6};
  Random noise(seed);
  OnePoleLowPass clickTone(4000.0);
  Mono out(samplesFor(kLength));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float body = sweptSine(phase, pitch.at(t)) * static_cast<float>(percussive(t, 0.001, kLength));
    // The click is gone after about 12 ms, leaving the swept body alone for the rest of the hit.
    const float click = clickTone.process(noise.bipolar()) * static_cast<float>(percussive(t, 0.0005, 0.012));
    // A little drive rounds the body off and adds the harmonics that make a
    // kick audible on small speakers.
    out[i] = std::tanh(1.8f * (body + 0.5f * click)) * 0.95f * velocity;
  }
  return out;
}

Mono snare(float tune, float velocity, std::uint64_t seed) {
  constexpr double kLength = 0.24;
  Random noise(seed);
  OnePoleHighPass lowCut(900.0);
  OnePoleLowPass highCut(9000.0);
  Mono out(samplesFor(kLength));
  double phase1 = 0.0;
  double phase2 = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The lower tone starts 30 percent sharp, at 247 Hz for a tune of 1, and settles to 190 Hz
    // with a 10 ms time constant. Both tones fade by 0.11 s while the rattle lasts the full 0.24
    // s, and tune leaves the rattle alone.
    const float tone = (0.6f * sweptSine(phase1, 190.0 * tune * (1.0 + 0.3 * std::exp(-t / 0.01))) +
                        0.4f * sweptSine(phase2, 330.0 * tune)) *
                       static_cast<float>(percussive(t, 0.001, 0.11));
    const float rattle =
        highCut.process(lowCut.process(noise.bipolar())) * static_cast<float>(percussive(t, 0.001, kLength));
    out[i] = (0.5f * tone + 0.9f * rattle) * velocity;
  }
  return out;
}

Mono clap(float velocity, std::uint64_t seed) {
  constexpr double kLength = 0.3;
  Random noise(seed);
  StateVariableFilter body(StateVariableFilter::Mode::BandPass);
  body.set(1300.0, 1.2);
  Mono out(samplesFor(kLength));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Several hands slightly apart, then the room.
    double env = 0.0;
    // The largest envelope wins instead of the sum, so bursts that overlap do not pile up in
    // level: the first lasts 20 ms and the second starts at 11 ms. Before a burst begins its time
    // is negative, which relies on percussive() giving nothing above zero there.
    for (double start : {0.0, 0.011, 0.023}) {
      env = std::max(env, percussive(t - start, 0.0008, 0.02));
    }
    // The room enters at 30 ms, and its length is shortened by the same amount so that it ends
    // with the buffer.
    env = std::max(env, 0.8 * percussive(t - 0.03, 0.002, kLength - 0.03));
    out[i] = body.process(noise.bipolar()) * static_cast<float>(env) * 1.6f * velocity;
  }
  return out;
}

Mono hiHat(double decaySeconds, float velocity, std::uint64_t seed) {
  Metal metal(seed);
  StateVariableFilter tone(StateVariableFilter::Mode::HighPass);
  tone.set(7000.0, 0.9);
  // The decay time is also the buffer length, so a longer decay needs no other change.
  Mono out(samplesFor(decaySeconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] =
        tone.process(metal.next(0.55f)) * static_cast<float>(percussive(t, 0.0008, decaySeconds)) * 0.7f * velocity;
  }
  return out;
}

Mono crash(float velocity, std::uint64_t seed) {
  constexpr double kLength = 1.6;
  Metal metal(seed);
  StateVariableFilter tone(StateVariableFilter::Mode::HighPass);
  tone.set(4500.0, 0.7);
  OnePoleLowPass soften(12000.0);
  Mono out(samplesFor(kLength));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Compared with the hats, more noise and a lower high-pass give a fuller wash, and the
    // low-pass at 12 kHz takes the edge off the top.
    out[i] = soften.process(tone.process(metal.next(0.7f))) * static_cast<float>(percussive(t, 0.002, kLength)) * 0.6f *
             velocity;
  }
  return out;
}

Mono tom(double frequency, float velocity, std::uint64_t seed) {
  constexpr double kLength = 0.35;
  // Starts at 1.6 times the target pitch and drops onto it in 50 ms, so a 100 Hz tom begins at 160
  // Hz.
  const Sweep pitch{frequency * 1.6, frequency, 0.05, 0.7};
  Random noise(seed);
  OnePoleLowPass skin(2500.0);
  Mono out(samplesFor(kLength));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float body = sweptSine(phase, pitch.at(t)) * static_cast<float>(percussive(t, 0.001, kLength));
    const float hit = skin.process(noise.bipolar()) * static_cast<float>(percussive(t, 0.0005, 0.02));
    out[i] = std::tanh(1.4f * (body + 0.3f * hit)) * velocity;
  }
  return out;
}

}  // namespace

// The note length is ignored: each sound has its own, so gates and held steps cannot stretch a
// hit. The frequency matters only to the tom.
Mono DrumInstrument::play(double frequency, double /*seconds*/, float velocity, std::uint64_t seed) const {
  switch (_sound) {
    case DrumSound::Kick:
      return kick(_tune, velocity, seed);
    case DrumSound::Snare:
      return snare(_tune, velocity, seed);
    case DrumSound::Clap:
      return clap(velocity, seed);
    case DrumSound::ClosedHat:
      // For the hats tune scales the decay, not the pitch: at 1 the closed hat lasts 70 ms and the
      // open one 280 ms.
      return hiHat(0.07 * _tune, velocity, seed);
    case DrumSound::OpenHat:
      return hiHat(0.28 * _tune, velocity, seed);
    case DrumSound::Crash:
      return crash(velocity, seed);
    case DrumSound::Tom:
      return tom(frequency * _tune, velocity, seed);
  }
  // Reached only if _sound holds a value outside the cases above; the result is then an empty
  // buffer.
  return {};
}

}  // namespace bb::soundgen
