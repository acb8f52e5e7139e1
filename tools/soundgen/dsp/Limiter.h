#pragma once

#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {

// Look-ahead peak limiter for a loop: turns down the few peaks above
// `threshold` (drum hits, mostly) so that the rest of the mix can sit
// louder, without the distortion of clipping. It treats the signal as
// circular (the look-ahead and the release run across the seam) so the
// loop stays seamless.
void limitLoop(Stereo& signal, float threshold);

}  // namespace bb::soundgen
