/*
 * Renders one note by mixing two oscillators and noise, low-pass filtering the mix and scaling it
 * by the amplitude envelope. The fixed-pitch overload wraps its frequency in a constant curve and
 * calls the curve overload, so both share one render loop. That loop sets the filter and pulse
 * width once per control block, then interpolates pitch and level for each sample. The seed feeds
 * the oscillators and their start phases.
 */
#include "soundgen/synth/Patch.h"

#include <algorithm>
#include <cmath>

#include "soundgen/dsp/Filter.h"

namespace bb::soundgen {

namespace {

// Filter coefficients are recomputed at this interval rather than every
// sample; 0.7 ms is far below what the ear can follow.
constexpr std::size_t kControlInterval = 32;

double centsToRatio(double cents) { return std::exp2(cents / 1200.0); }

}  // namespace

double midiToFrequency(double midiNote) { return 440.0 * std::exp2((midiNote - 69.0) / 12.0); }

Mono renderNote(const Patch& patch, double frequency, double seconds, float velocity, std::uint64_t seed) {
  return renderNote(
      patch, [frequency](double) { return frequency; }, seconds, velocity, seed);
}

Mono renderNote(const Patch& patch, const PitchCurve& pitch, double seconds, float velocity, std::uint64_t seed) {
  const std::size_t length = samplesFor(patch.amp.end(seconds));
  Mono out(length, 0.0f);

  Random random(seed);
  Oscillator osc1(patch.wave, seed);
  Oscillator osc2(patch.wave2, seed ^ 0x5bd1e995u);
  Oscillator noise(Wave::Noise, seed + 17);
  // Random start phases keep stacked voices from lining up into a thump.
  osc1.setPhase(random.unit());
  osc2.setPhase(random.unit());
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass);

  // Ratios multiply where cents and semitones would add: 12 semitones without detune gives 2.0.
  // The result scales the moving pitch below, so vibrato and pitch drop shift both oscillators
  // together.
  const double detune = centsToRatio(patch.detuneCents) * std::exp2(patch.wave2Semitones / 12.0);
  // Key tracking uses only the pitch at the start of the note. The 1 Hz floor keeps the power
  // below defined when a curve starts at zero or less.
  const double baseFrequency = std::max(pitch(0.0), 1.0);
  // With keyTrack 0.5, a note at 880 Hz raises the cutoff by the square root of 2, about 1.41;
  // with 0 the factor is 1 at any pitch.
  const double keyTrackRatio = std::pow(baseFrequency / 440.0, patch.keyTrack);
  // Keeps the mix from growing as sources are added: a wave2Level of 0.7 without noise gives 1 /
  // 1.7, about 0.59.
  const float norm = 1.0f / (1.0f + patch.wave2Level + patch.noiseLevel);

  // Pitch and loudness are evaluated once per control block and ramped
  // linearly inside it, which keeps rendering fast without audible steps.
  const auto frequencyAt = [&](double t) {
    double f = pitch(t);
    if (patch.vibratoCents > 0.0f && t > patch.vibratoDelay) {
      // Vibrato fades in over a quarter second after its delay.
      const double depth = patch.vibratoCents * std::min((t - patch.vibratoDelay) / 0.25, 1.0);
      f *= centsToRatio(depth * std::sin(2.0 * kPi * patch.vibratoRate * (t - patch.vibratoDelay)));
    }
    if (patch.pitchDropSemitones != 0.0f) {
      // The full offset applies at t = 0 and about 37% of it is left after one pitchDropTime, so a
      // positive value starts high and falls into the note.
      f *= std::exp2(patch.pitchDropSemitones / 12.0 * std::exp(-t / patch.pitchDropTime));
    }
    return f;
  };
  const auto levelAt = [&](double t) { return patch.amp.at(t, seconds) * velocity * patch.gain * norm; };

  for (std::size_t block = 0; block < length; block += kControlInterval) {
    const double t0 = static_cast<double>(block) / kSampleRate;
    // Taken a full interval ahead even if the last block is cut short, so the slope stays right
    // and each ramp ends where the next begins.
    const double t1 = static_cast<double>(block + kControlInterval) / kSampleRate;
    const double opening = std::exp2(patch.filterEnvOctaves * patch.filterEnv.at(t0, seconds));
    filter.set(patch.cutoffHz * keyTrackRatio * opening, patch.resonance);
    if (patch.pwmDepth > 0.0f) {
      osc1.setPulseWidth(patch.pulseWidth +
                         patch.pwmDepth * static_cast<float>(std::sin(2.0 * kPi * patch.pwmRate * t0)));
    } else {
      osc1.setPulseWidth(patch.pulseWidth);
    }
    const double f0 = frequencyAt(t0);
    const double fStep = (frequencyAt(t1) - f0) / kControlInterval;
    const double a0 = levelAt(t0);
    const double aStep = (levelAt(t1) - a0) / kControlInterval;
    const std::size_t blockEnd = std::min(block + kControlInterval, length);
    for (std::size_t i = block; i < blockEnd; ++i) {
      const auto k = static_cast<double>(i - block);
      const double f = f0 + fStep * k;
      float y = osc1.next(f);
      if (patch.wave2Level > 0.0f) {
        y += patch.wave2Level * osc2.next(f * detune);
      }
      if (patch.noiseLevel > 0.0f) {
        y += patch.noiseLevel * noise.next(0.0);
      }
      out[i] = filter.process(y) * static_cast<float>(a0 + aStep * k);
    }
  }
  return out;
}

}  // namespace bb::soundgen
