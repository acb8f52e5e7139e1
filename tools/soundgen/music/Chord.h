#pragma once

#include <string_view>
#include <vector>

namespace bb::soundgen {

// A chord as a root pitch class and the intervals above it.
struct Chord {
  int root = 0;                // pitch class, 0 = C
  std::vector<int> intervals;  // semitones above the root, the first is 0

  // MIDI note of the index-th (>= 0) chord tone (0 = root) stacked upwards from the
  // root at or just above lowestRoot; indices past the last tone wrap an
  // octave higher, so 0..3 of a triad are root, third, fifth, octave.
  int tone(int index, int lowestRoot) const;
  // Close voicing: every chord tone once, folded into [lowest, lowest + 12),
  // which gives smooth voice leading between chords for free.
  std::vector<int> voicing(int lowest) const;
};

// "C4" is MIDI 60 (middle C), "A4" is 69, "Eb2" is 39.
int parseNoteName(std::string_view text);

// Chord symbols: a root then one of "", m, 7, m7, maj7, 6, m6, sus2, sus4,
// 7sus4, dim, aug, add9, madd9, m9 (e.g. "Am", "Fmaj7", "Bbsus2").
Chord parseChord(std::string_view symbol);

}  // namespace bb::soundgen
