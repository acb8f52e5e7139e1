#pragma once

#include <cstdint>
#include <functional>

#include "soundgen/dsp/Envelope.h"
#include "soundgen/dsp/Oscillator.h"
#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {

// The settings of one subtractive synth voice: two oscillators and noise,
// a state-variable low-pass with its own envelope, an amplitude envelope,
// vibrato and an optional pitch drop into the note (the "blip" of a pluck).
struct Patch {
  Wave wave = Wave::Square;
  float pulseWidth = 0.5f;
  // Pulse-width modulation: the width wobbles by this much at pwmRate Hz.
  float pwmDepth = 0.0f;
  float pwmRate = 0.0f;

  Wave wave2 = Wave::Sine;
  float wave2Level = 0.0f;
  float wave2Semitones = 0.0f;
  // Detune of the second oscillator; a few cents gives a chorus-like width.
  float detuneCents = 0.0f;
  float noiseLevel = 0.0f;

  Adsr amp{};

  float cutoffHz = 18000.0f;
  float resonance = 0.707f;
  // How far the filter envelope opens the cutoff, in octaves above cutoffHz.
  float filterEnvOctaves = 0.0f;
  Adsr filterEnv{0.001, 0.2, 0.0, 0.1};
  // 1 makes the cutoff follow the note's pitch (relative to A4).
  float keyTrack = 0.0f;

  float vibratoRate = 5.5f;
  float vibratoCents = 0.0f;
  float vibratoDelay = 0.25f;

  float pitchDropSemitones = 0.0f;
  float pitchDropTime = 0.02f;

  float gain = 1.0f;
};

// Frequency in Hz as a function of the time since the note started.
using PitchCurve = std::function<double(double)>;

// Renders a note held for `seconds`, including its release tail.
Mono renderNote(const Patch& patch, double frequency, double seconds, float velocity, std::uint64_t seed);
// The same with a pitch that moves (sweeps, slides); vibrato and the pitch
// drop still apply on top.
Mono renderNote(const Patch& patch, const PitchCurve& pitch, double seconds, float velocity, std::uint64_t seed);

double midiToFrequency(double midiNote);

}  // namespace bb::soundgen
