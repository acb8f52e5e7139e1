/*
 * Builds a looping three-section score as a Song value: tempo, swing, chords and effect settings
 * first, then one Part per instrument. Parts are tied to the form by section name, so the keys in
 * each patterns list have to match the names in song.sections, and a part with no entry for a
 * section has no music there. The flute spells out its notes, while the bells, keys, pad and bass
 * give only a rhythm or chord-tone numbers and take their pitches from the section's chords.
 * Changing a chord string therefore changes four parts at once, but not the tune above them.
 */
#include "soundgen/scores/ScoreText.h"
#include "soundgen/scores/Scores.h"
#include "soundgen/synth/Presets.h"

namespace bb::soundgen::scores {

namespace {

using presets::drum;
using presets::synth;

// Two chords per bar where a bar changes halfway; "Fmaj7 -" holds a whole bar.
constexpr const char* kVerseChords = "Fmaj7 - | Am7 - | Bbmaj7 - | C - | Fmaj7 - | Am7 - | Gm7 - | Gm7 C";
// As in the verse, bar eight is the one bar that changes chord halfway. The pad pattern in
// menuTheme() is written around that, so moving the change means rewriting padBars as well.
constexpr const char* kBridgeChords = "Dm7 - | Am7 - | Bbmaj7 - | F - | Gm7 - | Am7 - | Bbmaj7 - | C7sus4 C";

// The tune: a little call that climbs to the fourth, answered a step lower.
constexpr const char* kVerseTune =
    "C5 - A4 C5 - - F5 - | E5 - - - C5 - D5 - | D5 - Bb4 D5 - - G5 - | E5 - - - - - . . | "
    "C5 - A4 C5 - - F5 - | A5 - G5 - E5 - C5 - | D5 - - F5 - E5 D5 - | C5 - - - . . . .";
// The return ends on a pickup that leads back into the top of the loop.
constexpr const char* kReturnTune =
    "C5 - A4 C5 - - F5 - | E5 - - - C5 - D5 - | D5 - Bb4 D5 - - G5 - | E5 - - - - - . . | "
    "C5 - A4 C5 - - F5 - | A5 - G5 - E5 - C5 - | D5 - - F5 - E5 D5 - | C5 - - - . . A4 Bb4";
constexpr const char* kBridgeTune =
    "F5 - E5 - D5 - A4 - | C5 - - - E5 - - - | D5 - C5 - Bb4 - F4 - | A4 - - - - - . . | "
    "Bb4 - A4 - G4 - D5 - | C5 - - - E5 - G5 - | F5 - - - D5 - Bb4 - | F5 - - - E5 - - -";

}  // namespace

Song menuTheme() {
  Song song;
  // A beat lasts 0.6 s, so with four beats to the bar a bar is 2.4 s and the 24 bars take 57.6 s.
  song.bpm = 100.0;
  song.swing = 0.3;
  // Two chord slots per bar. In bar eight of the verse Gm7 covers the first four steps of an
  // eight-step part and C the last four, so the bass figure there plays G, G, then G and E.
  song.harmonyStepsPerBar = 2;
  // The return reuses the verse's chords under its own name, which is what lets it have a
  // different last bar in the tune and bring in the bells and pad.
  song.sections = {
      {"verse", 8, kVerseChords},
      {"bridge", 8, kBridgeChords},
      {"return", 8, kVerseChords},
  };
  song.arrangement = {"verse", "bridge", "return"};
  // Counted in beats, so the echo follows the tempo: 0.75 of a 0.6 s beat is 0.45 s.
  song.echoBeats = 0.75;
  song.echoFeedback = 0.3f;
  song.reverbSize = 0.7;

  song.parts.push_back(Part{.name = "flute",
                            .instrument = synth(presets::fluteLead()),
                            .stepsPerBar = 8,
                            .gain = 0.5f,
                            .pan = -0.05f,
                            .reverbSend = 0.3f,
                            .echoSend = 0.18f,
                            .patterns = {{"verse", kVerseTune}, {"bridge", kBridgeTune}, {"return", kReturnTune}}});

  // Rolling bell arpeggio that joins for the bridge and the return.
  const std::string roll = "1 2 3 4 5 4 3 2";
  // The digits count tones of the current chord, not scale degrees: over Fmaj7, 1 to 4 are F, A, C
  // and E, and 5 goes past the chord's four notes.
  song.parts.push_back(Part{.name = "bells",
                            .kind = PartKind::ChordTones,
                            .instrument = synth(presets::bell()),
                            .stepsPerBar = 8,
                            .gain = 0.22f,
                            .pan = 0.45f,
                            .reverbSend = 0.4f,
                            .echoSend = 0.25f,
                            .baseNote = 65,
                            .patterns = {{"bridge", roll}, {"return", roll}}});

  // Electric-piano comp on one, the and of two, and four.
  song.parts.push_back(
      Part{.name = "keys",
           .kind = PartKind::Chords,
           .instrument = synth(presets::keys()),
           .stepsPerBar = 8,
           .gain = 0.28f,
           .pan = 0.25f,
           .reverbSend = 0.3f,
           .gate = 0.8f,
           .baseNote = 53,
           .patterns = {{"verse", "x - - x . . x -"}, {"bridge", "x - - x . . x -"}, {"return", "x - - x . . x -"}}});

  // Seven bars hold one chord each and the eighth strikes twice, once for each of its two chords.
  // repeat() ends its text with a bar separator, so the last bar can be appended directly.
  const std::string padBars = repeat("x -", 7) + "x x";
  song.parts.push_back(Part{.name = "pad",
                            .kind = PartKind::Chords,
                            .instrument = synth(presets::softPad()),
                            .stepsPerBar = 2,
                            .gain = 0.2f,
                            .pan = -0.2f,
                            .reverbSend = 0.35f,
                            .gate = 1.0f,
                            .baseNote = 60,
                            .patterns = {{"bridge", padBars}, {"return", padBars}}});

  // Root, root, fifth, third: a lazy walking feel.
  song.parts.push_back(
      Part{.name = "bass",
           .kind = PartKind::ChordTones,
           .instrument = synth(presets::roundBass()),
           .stepsPerBar = 8,
           .gain = 0.6f,
           .gate = 0.85f,
           .baseNote = 41,
           .patterns = {{"verse", "1 - - 1 3 - 2 -"}, {"bridge", "1 - - 1 3 - 2 -"}, {"return", "1 - - 1 3 - 2 -"}}});

  // The drum parts leave stepsPerBar at its default, and each bar of their text has sixteen steps.
  // The kick falls on one, three and the and of three, clear of the rim on two and four.
  const std::string kickBar = "X . . . . . . . x . x . . . . .";
  const std::string rimBar = ". . . . x . . . . . . . x . . o";
  const std::string hatBar = "x o x o x o x o x o x o x o x o";
  // The bridge lays back: a softer kick, no rim until its second half.
  song.parts.push_back(
      Part{.name = "kick",
           .kind = PartKind::Drums,
           .instrument = drum(DrumSound::Kick, 1.1f),
           .gain = 0.55f,
           .patterns = {{"verse", kickBar}, {"bridge", "x . . . . . . . . . x . . . . ."}, {"return", kickBar}}});
  // Played with the clap sound despite its name. The bridge text is written out in full, four bars
  // of rests and then four of the groove, because the two halves differ.
  song.parts.push_back(Part{.name = "rim",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::Clap),
                            .gain = 0.7f,
                            .pan = 0.1f,
                            .reverbSend = 0.3f,
                            .patterns = {{"verse", rimBar},
                                         {"bridge", repeat(". . . . . . . . . . . . . . . .", 4) + repeat(rimBar, 4)},
                                         {"return", rimBar}}});
  song.parts.push_back(Part{.name = "hats",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::ClosedHat),
                            .gain = 0.6f,
                            .pan = -0.3f,
                            .patterns = {{"verse", hatBar}, {"bridge", hatBar}, {"return", hatBar}}});
  return song;
}

}  // namespace bb::soundgen::scores
