#pragma once

#include <string_view>
#include <vector>

#include "soundgen/music/Chord.h"

namespace bb::soundgen {

// What the tokens of a pattern mean.
enum class PatternKind {
  Notes,       // note names: C4 F#5 Bb3
  ChordTones,  // 1-9: tones of the current chord counted up from its root
  Hits,        // x (normal) X (accent) o (ghost): drums, or "strike the chord"
  Chords,      // chord symbols: Am F C G7 (a song's harmony)
};

inline constexpr float kNormalVelocity = 0.8f;
inline constexpr float kAccentVelocity = 1.0f;
inline constexpr float kSoftVelocity = 0.5f;

struct PatternEvent {
  int step = 0;    // first step, counted from the pattern's start
  int length = 1;  // in steps, grown by '-' holds
  float velocity = kNormalVelocity;
  int note = 0;    // Notes: MIDI note
  int tone = 0;    // ChordTones: 0-based chord tone index
  int octave = 0;  // ChordTones: octaves up (') or down (,)
  Chord chord;     // Chords
};

struct Pattern {
  int steps = 0;
  std::vector<PatternEvent> events;
};

// Parses a pattern: whitespace-separated tokens, one per step. Besides the
// kind's own tokens, '.' is a rest, '-' holds the previous note one more
// step, and '|' marks a bar line (checked to fall on a bar boundary).
// Notes and chord tones take an optional '!' (accent) or '?' (soft) suffix.
// The pattern must be whole bars long. Errors throw std::invalid_argument
// naming the offending token.
Pattern parsePattern(std::string_view text, PatternKind kind, int stepsPerBar);

}  // namespace bb::soundgen
