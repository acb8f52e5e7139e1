/*
 * Checks the text notations of a score: note names, chord symbols and step patterns. The chord
 * tests go from a symbol to its root and intervals, then to the MIDI notes stacked above a floor
 * note. The pattern tests parse one string per notation and inspect the resulting events, then the
 * wording of the errors for malformed text. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soundgen/music/Chord.h"
#include "soundgen/music/Pattern.h"

namespace bb::soundgen {
namespace {

TEST(Chord, ParsesNoteNames) {
  struct Case {
    const char* name;
    int midi;
  };
  // The number is 12 * (octave + 1) + pitch class + accidental. The octave is fixed before the
  // accidental applies, so Cb4 drops to 59, the same as B3, and B#3 rises to 60.
  for (const Case& c : {Case{"C4", 60}, Case{"A4", 69}, Case{"C#4", 61}, Case{"Db4", 61}, Case{"Eb2", 39},
                        Case{"B3", 59}, Case{"Cb4", 59}, Case{"B#3", 60}, Case{"A0", 21}, Case{"G8", 115}}) {
    EXPECT_EQ(parseNoteName(c.name), c.midi) << c.name;
  }
  // C9 would be 120, still a MIDI note, so it is the octave digit that is limited, not the result.
  for (const char* bad : {"H4", "C", "C9", "c4", "C#", "C44", ""}) {
    EXPECT_THROW(parseNoteName(bad), std::invalid_argument) << bad;
  }
}

TEST(Chord, ParsesSymbolsIntoRootAndIntervals) {
  struct Case {
    const char* symbol;
    int root;
    std::vector<int> intervals;
  };
  // Roots are pitch classes with C = 0, and intervals are semitones above the root: F#m7 has root
  // 5 + 1 = 6. A sus chord replaces the third, so C7sus4 holds 5 and no 4.
  for (const Case& c : {Case{"C", 0, {0, 4, 7}}, Case{"Am", 9, {0, 3, 7}}, Case{"G7", 7, {0, 4, 7, 10}},
                        Case{"Bbmaj7", 10, {0, 4, 7, 11}}, Case{"F#m7", 6, {0, 3, 7, 10}}, Case{"Dsus2", 2, {0, 2, 7}},
                        Case{"C7sus4", 0, {0, 5, 7, 10}}, Case{"Ebdim", 3, {0, 3, 6}}}) {
    const Chord chord = parseChord(c.symbol);
    EXPECT_EQ(chord.root, c.root) << c.symbol;
    EXPECT_EQ(chord.intervals, c.intervals) << c.symbol;
  }
  // The root "C" is valid here; the rest of the symbol must match a quality as a whole.
  EXPECT_THROW(parseChord("Cmajor"), std::invalid_argument);
  EXPECT_THROW(parseChord("x"), std::invalid_argument);
}

TEST(Chord, StacksTonesAboveTheLowestRootAndVoicesInOneOctave) {
  const Chord am = parseChord("Am");
  // Roots sit at or just above E2 (40): A2 = 45.
  EXPECT_EQ(am.tone(0, 40), 45);
  // Tone indexes count from 0 and wrap past the chord's size into the next octave: index 4 of this
  // triad is tone 1 plus 12, 48 + 12 = 60.
  EXPECT_EQ(am.tone(1, 40), 48);  // C3
  EXPECT_EQ(am.tone(2, 40), 52);  // E3
  EXPECT_EQ(am.tone(3, 40), 57);  // A3, the octave
  EXPECT_EQ(am.tone(4, 40), 60);
  EXPECT_EQ(am.tone(0, 45), 45);  // a root exactly on the floor stays there
  // Close voicing from G3 (55): A3 C4 E4 -> sorted, inside [55, 67).
  EXPECT_EQ(am.voicing(55), (std::vector<int>{57, 60, 64}));
  // The ninth, D, lands at 62 between root and third rather than at 74, because a voicing stays
  // within one octave of its floor and is sorted.
  EXPECT_EQ(parseChord("Cadd9").voicing(60), (std::vector<int>{60, 62, 64, 67}));
}

TEST(Pattern, ReadsNotesHoldsRestsAndVelocities) {
  // A bar line takes no step, so E4 is step 3 and G4 is step 5. A hold adds one step to the note
  // before it, and a rest uses a step without producing an event.
  const Pattern p = parsePattern("C4 - - E4! | . G4? - .", PatternKind::Notes, 4);
  EXPECT_EQ(p.steps, 8);
  ASSERT_EQ(p.events.size(), 3u);
  EXPECT_EQ(p.events[0].note, 60);
  EXPECT_EQ(p.events[0].step, 0);
  EXPECT_EQ(p.events[0].length, 3);
  EXPECT_FLOAT_EQ(p.events[0].velocity, kNormalVelocity);
  EXPECT_EQ(p.events[1].note, 64);
  EXPECT_EQ(p.events[1].step, 3);
  EXPECT_EQ(p.events[1].length, 1);
  EXPECT_FLOAT_EQ(p.events[1].velocity, kAccentVelocity);
  EXPECT_EQ(p.events[2].note, 67);
  EXPECT_EQ(p.events[2].step, 5);
  EXPECT_EQ(p.events[2].length, 2);
  EXPECT_FLOAT_EQ(p.events[2].velocity, kSoftVelocity);
}

TEST(Pattern, ReadsChordTonesHitsAndChords) {
  // Tones are written from 1 but stored from 0. Each tick raises the octave by one and a comma
  // lowers it.
  const Pattern tones = parsePattern("1 3' 2, 4''", PatternKind::ChordTones, 4);
  ASSERT_EQ(tones.events.size(), 4u);
  EXPECT_EQ(tones.events[1].tone, 2);
  EXPECT_EQ(tones.events[1].octave, 1);
  EXPECT_EQ(tones.events[2].octave, -1);
  EXPECT_EQ(tones.events[3].octave, 2);

  const Pattern hits = parsePattern("x X o .", PatternKind::Hits, 4);
  ASSERT_EQ(hits.events.size(), 3u);
  EXPECT_FLOAT_EQ(hits.events[1].velocity, kAccentVelocity);
  EXPECT_FLOAT_EQ(hits.events[2].velocity, kSoftVelocity);

  // "G7" is a chord here, not a note in octave 7.
  const Pattern chords = parsePattern("C - G7 Am", PatternKind::Chords, 2);
  ASSERT_EQ(chords.events.size(), 3u);
  EXPECT_EQ(chords.events[0].length, 2);
  EXPECT_EQ(chords.events[1].chord.intervals.size(), 4u);
}

TEST(Pattern, RejectsMalformedText) {
  struct Case {
    const char* text;
    PatternKind kind;
    const char* mentions;
  };
  for (const Case& c : {
           // A hold must directly follow a note or another hold, so it fails as the first token
           // and also after a rest. Tokens are counted from 1 in the messages.
           Case{"- C4 . .", PatternKind::Notes, "token 1 '-'"},
           Case{"C4 . - .", PatternKind::Notes, "token 3 '-'"},
           Case{"C4 . . | . .", PatternKind::Notes, "bar line after 3 steps"},
           Case{"C4 . .", PatternKind::Notes, "not whole bars"},
           Case{"", PatternKind::Notes, "0 steps"},
           Case{"C4 H4 . .", PatternKind::Notes, "token 2 'H4'"},
           Case{"1 0 . .", PatternKind::ChordTones, "token 2 '0'"},
           Case{"1 2x . .", PatternKind::ChordTones, "token 2 '2x'"},
           Case{"x y . .", PatternKind::Hits, "token 2 'y'"},
           Case{"C Q . .", PatternKind::Chords, "token 2 'Q'"},
       }) {
    // EXPECT_THROW would not show the message, hence the explicit catch. ADD_FAILURE does not end
    // the test, so the remaining cases still run.
    try {
      parsePattern(c.text, c.kind, 4);
      ADD_FAILURE() << "accepted '" << c.text << "'";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace bb::soundgen
