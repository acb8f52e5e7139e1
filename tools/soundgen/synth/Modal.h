#pragma once

#include <vector>

#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {

// One ringing partial of a struck object.
struct Mode {
  double frequency;
  float amplitude;
  double decay;  // seconds to fall to silence
};

// Modal synthesis: a struck object (glass, wood, metal) rings as a handful
// of decaying sine partials. pitchBend briefly raises every partial at the
// strike, by this fraction, relaxing over bendTime: the "pl" of a plink.
Mono renderModes(const std::vector<Mode>& modes, double seconds, double pitchBend = 0.0, double bendTime = 0.005);

}  // namespace bb::soundgen
