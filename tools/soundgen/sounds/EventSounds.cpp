#include <algorithm>
#include <cmath>

#include "soundgen/dsp/Envelope.h"
#include "soundgen/dsp/Filter.h"
#include "soundgen/dsp/Oscillator.h"
#include "soundgen/dsp/Random.h"
#include "soundgen/sounds/Sounds.h"
#include "soundgen/synth/Patch.h"

namespace bb::soundgen::sounds {

namespace {

// The paddle "bwoop": a pulse and a triangle an octave down sliding along
// the sweep, through a resonant low-pass that follows the pitch so the
// vowel stays the same while the note moves.
Mono bwoop(const Sweep& pitch, double seconds) {
  Oscillator pulse(Wave::Square);
  pulse.setPulseWidth(0.4f);
  Oscillator sub(Wave::Triangle);
  StateVariableFilter vowel(StateVariableFilter::Mode::LowPass);
  const Adsr amp{0.006, 0.0, 1.0, 0.07};
  const double held = seconds - amp.release;
  Mono out(samplesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // A quick wobble on top of the sweep gives it a rubbery feel.
    const double f = pitch.at(t) * (1.0 + 0.015 * std::sin(2.0 * kPi * 18.0 * t));
    if (i % 16 == 0) {
      vowel.set(f * 3.0, 2.5);
    }
    const float y = 0.6f * pulse.next(f) + 0.8f * sub.next(f * 0.5);
    out[i] = vowel.process(y) * static_cast<float>(amp.at(t, held));
  }
  return out;
}

}  // namespace

Mono grow() { return bwoop({196.0, 784.0, 0.3, 0.8}, 0.35); }

Mono shrink() { return bwoop({784.0, 196.0, 0.3, 1.25}, 0.35); }

Mono ballDown() {
  // A sad slide down two octaves, wobbling as it goes, over a falling whoosh.
  constexpr double kLength = 0.6;
  Patch voice;
  voice.wave = Wave::Triangle;
  voice.wave2 = Wave::Square;
  voice.wave2Level = 0.25f;
  voice.amp = {0.01, 0.45, 0.35, 0.12};
  voice.cutoffHz = 2400.0f;
  voice.vibratoCents = 45.0f;
  voice.vibratoRate = 7.0f;
  voice.vibratoDelay = 0.05f;
  const Sweep fall{784.0, 196.0, 0.5, 1.6};
  Mono out = renderNote(
      voice, [&fall](double t) { return fall.at(t); }, kLength - voice.amp.release, 1.0f, 61);

  Random noise(62);
  StateVariableFilter whoosh(StateVariableFilter::Mode::BandPass);
  OnePoleLowPass soft(3500.0);  // air, not hiss
  const Sweep band{3000.0, 350.0, kLength, 0.8};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (i % 16 == 0) {
      whoosh.set(band.at(t), 1.2);
    }
    const double env = std::sin(kPi * std::min(t / kLength, 1.0));
    out[i] += 0.4f * soft.process(whoosh.process(noise.bipolar())) * static_cast<float>(env);
  }
  return out;
}

Mono explosion() {
  constexpr double kLength = 1.2;
  Random noise(71);
  Mono out(samplesFor(kLength));

  // The thump: a sine diving into the sub range.
  const Sweep thumpPitch{110.0, 36.0, 0.25, 0.7};
  double phase = 0.0;
  // The blast: noise behind a low-pass that closes as the fireball cools.
  StateVariableFilter blast(StateVariableFilter::Mode::LowPass);
  const Sweep blastCutoff{5000.0, 160.0, 1.0, 0.6};
  OnePoleLowPass rumble(180.0);
  // The crackle: sparse random pops through a band-pass, thinning out.
  StateVariableFilter crackle(StateVariableFilter::Mode::BandPass);
  crackle.set(2400.0, 2.0);

  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    phase += thumpPitch.at(t) / kSampleRate;
    phase -= std::floor(phase);
    const double thump = std::sin(2.0 * kPi * phase) * percussive(t, 0.002, 0.6);

    if (i % 16 == 0) {
      blast.set(blastCutoff.at(t), 0.9);
    }
    const float white = noise.bipolar();
    const double body = blast.process(white) * percussive(t, 0.003, kLength) +
                        1.8 * rumble.process(white) * percussive(t, 0.02, kLength);

    const double density = 900.0 * std::exp(-t / 0.35);  // pops per second
    float pop = 0.0f;
    if (t > 0.04 && noise.unit() < density / kSampleRate) {
      pop = noise.bipolar() * 6.0f;
    }
    const double crack = crackle.process(pop) * std::min(t / 0.05, 1.0) * percussive(t, 0.001, kLength);

    out[i] = std::tanh(static_cast<float>(1.1 * thump + 0.9 * body + 0.5 * crack) * 1.4f);
  }
  // Let the tail thin out gently instead of stopping at the cut.
  fadeEdges(out, 0.0, 0.15);
  return out;
}

}  // namespace bb::soundgen::sounds
