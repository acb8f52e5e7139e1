#pragma once

#include "soundgen/dsp/Signal.h"
#include "soundgen/music/Song.h"

namespace bb::soundgen {

enum class Ending {
  // The output is exactly the arrangement long and whatever rings past the
  // end (releases, echoes, reverb) is folded back onto the start, so the
  // file loops without a seam.
  Loop,
  // The output runs on until the tails have died away (jingles).
  RingOut,
};

// Renders every part, the echo and reverb sends, and the stereo mix. Levels
// are left as they come; mastering happens afterwards. Throws
// std::invalid_argument for a malformed score, naming the part and section.
Stereo renderSong(const Song& song, Ending ending);

}  // namespace bb::soundgen
