/*
 * Translates note names and chord symbols into numbers, and chords into MIDI notes. Both parsers
 * share the pitch class reader, which moves a position past what it consumed and leaves the rest
 * as octave or chord quality. Malformed text throws std::invalid_argument.
 */
#include "soundgen/music/Chord.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace bb::soundgen {

namespace {

// In C++ the remainder keeps the sign of the value, so -1 % 12 is -1; the second step turns it
// into 11.
int positiveModulo(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

struct Quality {
  std::string_view suffix;
  std::vector<int> intervals;
};

const std::vector<Quality>& qualities() {
  static const std::vector<Quality> kQualities{
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},      {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},      {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},     {"7sus4", {0, 5, 7, 10}}, {"dim", {0, 3, 6}},        {"aug", {0, 4, 8}},
      {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}}, {"m9", {0, 3, 7, 10, 14}},
  };
  return kQualities;
}

// Parses a pitch class such as "C", "F#" or "Bb" at text[pos] and advances
// pos past it.
int parsePitchClass(std::string_view text, std::size_t& pos) {
  static constexpr std::array<int, 7> kNaturals{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (pos >= text.size() || text[pos] < 'A' || text[pos] > 'G') {
    throw std::invalid_argument("expected a note letter A-G in '" + std::string(text) + "'");
  }
  int pitch = kNaturals[static_cast<std::size_t>(text[pos] - 'A')];
  ++pos;
  if (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
    pitch += text[pos] == '#' ? 1 : -1;
    ++pos;
  }
  // Wraps accidentals that leave the octave: Cb is 0 - 1, which becomes 11.
  return positiveModulo(pitch, 12);
}

}  // namespace

int Chord::tone(int index, int lowestRoot) const {
  // For root C and lowestRoot 40 this gives 48, the first C at or above 40.
  const int rootNote = lowestRoot + positiveModulo(root - lowestRoot, 12);
  const int count = static_cast<int>(intervals.size());
  // The intervals must not be empty, since count is a divisor. Index 4 of a major triad on 48 is
  // the third an octave up: 48 + 4 + 12 = 64.
  return rootNote + intervals[static_cast<std::size_t>(index % count)] + 12 * (index / count);
}

std::vector<int> Chord::voicing(int lowest) const {
  std::vector<int> notes;
  for (int interval : intervals) {
    // Folds each tone separately, so the root need not be lowest: Am from 60 gives 69, 60 and 64,
    // sorted below to 60, 64, 69.
    const int note = lowest + positiveModulo(root + interval - lowest, 12);
    // Tones an octave apart fold onto the same note, which is kept once.
    if (std::find(notes.begin(), notes.end(), note) == notes.end()) {
      notes.push_back(note);
    }
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

int parseNoteName(std::string_view text) {
  std::size_t pos = 0;
  const int pitch = parsePitchClass(text, pos);
  // Exactly one character must remain, so two-digit and negative octaves are rejected. The length
  // test runs first and keeps text[pos] in range.
  if (pos + 1 != text.size() || text[pos] < '0' || text[pos] > '8') {
    throw std::invalid_argument("expected a note with an octave 0-8 such as C4, got '" + std::string(text) + "'");
  }
  // Cb and B# cross the octave boundary; count them from their letter.
  const int letterOctave = text[pos] - '0';
  // C4 gives 12 * 5 + 0 = 60. Cb4 first comes out as 71 and is corrected to 59; B#4 goes from 60
  // to 72.
  int midi = 12 * (letterOctave + 1) + pitch;
  if (text[0] == 'C' && pitch == 11) {
    midi -= 12;
  } else if (text[0] == 'B' && pitch == 0) {
    midi += 12;
  }
  return midi;
}

Chord parseChord(std::string_view symbol) {
  std::size_t pos = 0;
  Chord chord;
  chord.root = parsePitchClass(symbol, pos);
  const std::string_view suffix = symbol.substr(pos);
  for (const Quality& quality : qualities()) {
    // The whole suffix has to match, so "m7" is never taken for "m" and the table order does not
    // matter.
    if (quality.suffix == suffix) {
      chord.intervals = quality.intervals;
      return chord;
    }
  }
  throw std::invalid_argument("unknown chord quality '" + std::string(suffix) + "' in '" + std::string(symbol) + "'");
}

}  // namespace bb::soundgen
