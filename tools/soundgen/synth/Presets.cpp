/*
 * Each patch function starts from the defaults in Patch, or from another preset, and overrides
 * only what shapes its sound. Envelopes are written as attack, decay, sustain and release, with
 * times in seconds and sustain as a level. The two factories at the end turn a patch or a drum
 * sound into an Instrument that the caller owns.
 */
#include "soundgen/synth/Presets.h"

namespace bb::soundgen::presets {

Patch squareLead() {
  Patch p;
  p.wave = Wave::Square;
  // The width swings between 0.42 and 0.58 around the default 0.5.
  p.pwmDepth = 0.08f;
  p.pwmRate = 0.7f;
  p.amp = {0.004, 0.25, 0.7, 0.09};
  p.cutoffHz = 2600.0f;
  // At the filter envelope's peak the cutoff is 2600 * 2^1.5, about 7350 Hz, before key tracking.
  p.filterEnvOctaves = 1.5f;
  p.filterEnv = {0.002, 0.2, 0.2, 0.1};
  p.keyTrack = 0.5f;
  p.vibratoCents = 18.0f;
  p.vibratoDelay = 0.22f;
  return p;
}

Patch pulseLead() {
  // Vibrato, key tracking, filter envelope and pwmRate carry over from squareLead, so a change
  // there is heard here too.
  Patch p = squareLead();
  p.pulseWidth = 0.25f;
  p.pwmDepth = 0.05f;
  p.wave2 = Wave::Square;
  p.wave2Level = 0.25f;
  p.wave2Semitones = 12.0f;
  p.cutoffHz = 3200.0f;
  p.amp = {0.003, 0.18, 0.6, 0.07};
  return p;
}

Patch sawLead() {
  Patch p;
  p.wave = Wave::Saw;
  p.wave2 = Wave::Saw;
  p.wave2Level = 0.8f;
  p.detuneCents = 9.0f;
  p.amp = {0.008, 0.3, 0.75, 0.12};
  p.cutoffHz = 1800.0f;
  p.resonance = 1.0f;
  p.filterEnvOctaves = 1.8f;
  p.filterEnv = {0.004, 0.25, 0.25, 0.1};
  p.keyTrack = 0.6f;
  p.vibratoCents = 14.0f;
  p.vibratoDelay = 0.3f;
  p.gain = 0.85f;
  return p;
}

Patch fluteLead() {
  Patch p;
  p.wave = Wave::Triangle;
  // A little square underneath gives the soft triangle some chip edge.
  p.wave2 = Wave::Square;
  p.wave2Level = 0.3f;
  p.noiseLevel = 0.04f;
  p.amp = {0.03, 0.2, 0.85, 0.15};
  p.cutoffHz = 5500.0f;
  p.keyTrack = 0.5f;
  p.vibratoCents = 15.0f;
  p.vibratoRate = 5.0f;
  p.vibratoDelay = 0.18f;
  // Makes up for the mix normalisation: 1.2 / (1 + 0.3 + 0.04) is about 0.9.
  p.gain = 1.2f;
  return p;
}

Patch pulseBass() {
  Patch p;
  p.wave = Wave::Square;
  p.pulseWidth = 0.35f;
  p.wave2 = Wave::Sine;
  p.wave2Level = 0.7f;
  // Minus 12 semitones is a ratio of 0.5, which puts the sine an octave below the pulse.
  p.wave2Semitones = -12.0f;
  p.amp = {0.002, 0.18, 0.55, 0.05};
  p.cutoffHz = 700.0f;
  p.filterEnvOctaves = 2.2f;
  p.filterEnv = {0.001, 0.12, 0.1, 0.05};
  return p;
}

Patch roundBass() {
  Patch p;
  p.wave = Wave::Triangle;
  p.wave2 = Wave::Sine;
  p.wave2Level = 0.6f;
  p.wave2Semitones = -12.0f;
  p.amp = {0.004, 0.3, 0.6, 0.08};
  p.cutoffHz = 1200.0f;
  p.gain = 1.3f;
  return p;
}

Patch acidBass() {
  Patch p;
  p.wave = Wave::Saw;
  p.wave2 = Wave::Square;
  p.wave2Level = 0.5f;
  p.wave2Semitones = -12.0f;
  p.amp = {0.002, 0.15, 0.5, 0.04};
  p.cutoffHz = 320.0f;
  p.resonance = 2.2f;
  // Sweeps the cutoff from about 2940 Hz (320 * 2^3.2) back down to 320 Hz, as the filter envelope
  // has no sustain.
  p.filterEnvOctaves = 3.2f;
  p.filterEnv = {0.001, 0.11, 0.0, 0.05};
  return p;
}

Patch warmPad() {
  Patch p;
  p.wave = Wave::Saw;
  p.wave2 = Wave::Saw;
  p.wave2Level = 0.9f;
  p.detuneCents = 13.0f;
  p.amp = {0.25, 0.6, 0.8, 0.5};
  p.cutoffHz = 1100.0f;
  p.filterEnvOctaves = 0.8f;
  // The filter's attack outlasts the amplitude's 0.25 s, so the pad goes on brightening after it
  // has reached full loudness.
  p.filterEnv = {0.4, 0.8, 0.3, 0.5};
  p.gain = 0.5f;
  return p;
}

Patch softPad() {
  Patch p;
  p.wave = Wave::Triangle;
  p.wave2 = Wave::Square;
  p.wave2Level = 0.35f;
  p.detuneCents = 7.0f;
  p.amp = {0.35, 0.5, 0.85, 0.6};
  p.cutoffHz = 1400.0f;
  p.gain = 0.6f;
  return p;
}

Patch keys() {
  Patch p;
  p.wave = Wave::Triangle;
  p.wave2 = Wave::Sine;
  p.wave2Level = 0.45f;
  p.wave2Semitones = 12.0f;
  p.detuneCents = 4.0f;
  p.amp = {0.002, 0.9, 0.25, 0.25};
  p.cutoffHz = 3500.0f;
  p.filterEnvOctaves = 1.0f;
  p.filterEnv = {0.001, 0.3, 0.0, 0.2};
  p.gain = 0.7f;
  return p;
}

Patch pluck() {
  Patch p;
  p.wave = Wave::Square;
  p.pulseWidth = 0.25f;
  // Zero sustain makes the note die away by itself, however long it is held.
  p.amp = {0.001, 0.16, 0.0, 0.05};
  p.cutoffHz = 1600.0f;
  p.filterEnvOctaves = 2.0f;
  p.filterEnv = {0.001, 0.08, 0.0, 0.05};
  p.keyTrack = 0.5f;
  p.gain = 0.7f;
  return p;
}

Patch bell() {
  Patch p;
  p.wave = Wave::Sine;
  p.wave2 = Wave::Sine;
  p.wave2Level = 0.35f;
  // A twelfth above gives the hollow, glassy colour of a small bell.
  p.wave2Semitones = 19.0f;
  p.amp = {0.001, 0.7, 0.0, 0.3};
  p.gain = 1.0f;
  return p;
}

Patch brass() {
  Patch p;
  p.wave = Wave::Saw;
  p.wave2 = Wave::Saw;
  p.wave2Level = 0.7f;
  p.detuneCents = 7.0f;
  p.amp = {0.025, 0.3, 0.8, 0.15};
  p.cutoffHz = 900.0f;
  p.filterEnvOctaves = 2.0f;
  // Opens more slowly than the amplitude's 0.025 s attack, which makes the swell. The cutoff peaks
  // at 3600 Hz and settles near 1570 Hz, before key tracking.
  p.filterEnv = {0.06, 0.35, 0.4, 0.15};
  p.keyTrack = 0.5f;
  p.vibratoCents = 12.0f;
  p.vibratoDelay = 0.3f;
  return p;
}

Patch stab() {
  Patch p;
  p.wave = Wave::Saw;
  p.wave2 = Wave::Square;
  p.wave2Level = 0.5f;
  p.detuneCents = 10.0f;
  p.amp = {0.002, 0.2, 0.0, 0.08};
  p.cutoffHz = 1500.0f;
  p.filterEnvOctaves = 1.5f;
  p.filterEnv = {0.001, 0.12, 0.0, 0.05};
  p.gain = 0.6f;
  return p;
}

// The instrument keeps its own copy of the patch, so passing a temporary such as squareLead()
// works.
std::unique_ptr<Instrument> synth(const Patch& patch) { return std::make_unique<SynthInstrument>(patch); }

std::unique_ptr<Instrument> drum(DrumSound sound, float tune) { return std::make_unique<DrumInstrument>(sound, tune); }

}  // namespace bb::soundgen::presets
