#include <cmath>

#include "soundgen/dsp/Envelope.h"
#include "soundgen/dsp/Filter.h"
#include "soundgen/dsp/Oscillator.h"
#include "soundgen/dsp/Random.h"
#include "soundgen/sounds/Sounds.h"
#include "soundgen/synth/Modal.h"
#include "soundgen/synth/Patch.h"

namespace bb::soundgen::sounds {

namespace {

// A resonant "tick": a noise impulse rung through a band-pass, the way a
// plastic or metal part clicks.
Mono tick(double frequency, double q, double seconds, std::uint64_t seed) {
  Random noise(seed);
  StateVariableFilter body(StateVariableFilter::Mode::BandPass);
  body.set(frequency, q);
  Mono out(samplesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float excite = noise.bipolar() * static_cast<float>(percussive(t, 0.0002, 0.002));
    out[i] = body.process(excite) * static_cast<float>(percussive(t, 0.0002, seconds));
  }
  return out;
}

// A sine beep with a touch of octave for presence; it eases off after the
// attack so it reads as a ping rather than a test tone.
Mono beep(double frequency, double held, double release) {
  Patch p;
  p.wave = Wave::Sine;
  p.wave2 = Wave::Sine;
  p.wave2Level = 0.12f;
  p.wave2Semitones = 12.0f;
  p.amp = {0.004, held, 0.5, release};
  return renderNote(p, frequency, held, 1.0f, 5);
}

}  // namespace

Mono button() {
  // A crisp tick with a short, high blip behind it.
  Mono out = tick(3200.0, 2.5, 0.03, 41);
  mixInto(out, renderModes({{1650.0, 0.7f, 0.055}, {825.0, 0.3f, 0.025}}, 0.06, 0.05, 0.002), 0);
  return out;
}

Mono menuSelect() {
  // Lower and rounder than the button: a triangle blip that drops into A5,
  // behind a tick with its top rolled off.
  Patch p;
  p.wave = Wave::Triangle;
  p.amp = {0.002, 0.07, 0.0, 0.01};
  p.cutoffHz = 2800.0f;
  p.pitchDropSemitones = 5.0f;
  p.pitchDropTime = 0.006f;
  Mono out = renderNote(p, 880.0, 0.07, 1.0f, 3);
  Mono click = tick(1800.0, 1.5, 0.02, 43);
  OnePoleLowPass warm(2500.0);
  for (float& s : click) {
    s = warm.process(s);
  }
  mixInto(out, click, 0, 0.5f);
  out.resize(samplesFor(0.08), 0.0f);
  return out;
}

Mono countdownShort() { return beep(880.0, 0.12, 0.03); }

Mono countdownLong() {
  // An octave above the short beep, held, then let go slowly.
  return beep(1760.0, 0.42, 0.18);
}

Mono lightSwitch() {
  // The lever snaps over (a sharp tick and the case resonating), springs
  // back a moment later, and the lamp's transformer hums briefly.
  Mono out = tick(2800.0, 4.0, 0.03, 51);
  mixInto(out, tick(1100.0, 8.0, 0.04, 52), 0, 0.5f);
  mixInto(out, tick(3600.0, 3.0, 0.02, 53), samplesFor(0.022), 0.4f);

  constexpr double kHumStart = 0.015;
  constexpr double kHumLength = 0.235;
  Oscillator buzz(Wave::Saw);
  Oscillator fundamental(Wave::Sine);
  StateVariableFilter tone(StateVariableFilter::Mode::LowPass);
  tone.set(1400.0, 0.9);
  Mono hum(samplesFor(kHumLength));
  for (std::size_t i = 0; i < hum.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The hum sags a little in pitch as it dies, like a coil letting go.
    const double f = 120.0 * (1.0 - 0.04 * t / kHumLength);
    // Swells in, then fades smoothly to nothing by the end of the sound.
    const double env = std::min(t / 0.02, 1.0) * std::pow(1.0 - t / kHumLength, 1.5);
    hum[i] = static_cast<float>(env) * (0.6f * tone.process(buzz.next(f)) + 0.5f * fundamental.next(f));
  }
  mixInto(out, hum, samplesFor(kHumStart), 0.7f);
  out.resize(samplesFor(0.25), 0.0f);
  return out;
}

}  // namespace bb::soundgen::sounds
