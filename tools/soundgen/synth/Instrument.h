#pragma once

#include <cstdint>

#include "soundgen/dsp/Signal.h"
#include "soundgen/synth/Patch.h"

namespace bb::soundgen {

// Anything the sequencer can play: given a pitch, a held length and a
// velocity it returns the note's samples (including any tail).
class Instrument {
 public:
  virtual ~Instrument() = default;
  virtual Mono play(double frequency, double seconds, float velocity, std::uint64_t seed) const = 0;
};

// A pitched instrument built from one synth patch.
class SynthInstrument final : public Instrument {
 public:
  explicit SynthInstrument(const Patch& patch) : _patch(patch) {}
  Mono play(double frequency, double seconds, float velocity, std::uint64_t seed) const override {
    return renderNote(_patch, frequency, seconds, velocity, seed);
  }

 private:
  Patch _patch;
};

}  // namespace bb::soundgen
