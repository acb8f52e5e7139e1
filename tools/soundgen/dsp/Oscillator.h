#pragma once

#include <cstdint>

#include "soundgen/dsp/Random.h"

namespace bb::soundgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A phase-accumulator oscillator. Square (pulse), saw and triangle are
// band-limited with polynomial BLEP/BLAMP corrections, which keeps the high
// notes free of the aliasing whine that naive waveforms have at 44.1 kHz.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, std::uint64_t seed = 1) : _wave(wave), _noise(seed) {}

  // Duty cycle of the square wave, 0.5 is a plain square.
  void setPulseWidth(float width);
  void setPhase(double phase) { _phase = phase; }

  // Returns the next sample at the given frequency and advances. Waves span
  // [-1, 1], except that a pulse is kept free of DC, so a narrow one swings
  // further on its short side.
  float next(double frequency);

 private:
  float square(double dt) const;
  float triangle(double dt) const;
  float saw(double dt) const;

  Wave _wave;
  double _phase = 0.0;
  double _width = 0.5;
  Random _noise;
};

}  // namespace bb::soundgen
