#pragma once

#include <cstdint>

#include "soundgen/dsp/Signal.h"
#include "soundgen/synth/Instrument.h"

namespace bb::soundgen {

enum class DrumSound { Kick, Snare, Clap, ClosedHat, OpenHat, Crash, Tom };

// Synthesised drum kit. The pitch the sequencer passes is ignored except by
// the tom; `tune` shifts a drum's natural pitch (1 = as designed).
class DrumInstrument final : public Instrument {
 public:
  explicit DrumInstrument(DrumSound sound, float tune = 1.0f) : _sound(sound), _tune(tune) {}
  Mono play(double frequency, double seconds, float velocity, std::uint64_t seed) const override;

 private:
  DrumSound _sound;
  float _tune;
};

}  // namespace bb::soundgen
