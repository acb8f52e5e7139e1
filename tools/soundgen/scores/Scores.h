#pragma once

#include "soundgen/music/Song.h"

// The game's music, one score per file. Every tune loops: its last bar leads
// back into its first.
namespace bb::soundgen::scores {

Song menuTheme();    // relaxed and friendly, F major, swung
Song level1Theme();  // energetic chiptune, C major
Song level2Theme();  // four-on-the-floor synth-pop, G major
Song level3Theme();  // driving and darker, D minor

}  // namespace bb::soundgen::scores
