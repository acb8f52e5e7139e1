#pragma once

#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {

// Effects sit above the music in the game's mix.
inline constexpr double kEffectPeakDb = -3.0;
inline constexpr double kMusicPeakDb = -6.0;

// Removes DC, fades both edges to exact zero and sets the peak level.
Mono masterEffect(Mono signal);

// Removes DC without touching the loop seam (a constant offset per channel),
// limits the loudest peaks and sets the peak level.
Stereo masterMusic(Stereo signal);

Mono toMono(const Stereo& signal);

}  // namespace bb::soundgen
