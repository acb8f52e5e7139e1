/*
 * Builds the score of a 32-bar piece in four 8-bar sections, as text patterns that the sequencer
 * parses later. Chord and tune strings stand at the top; the function sets tempo, sections and
 * effects, then adds the parts, whose patterns are keyed by section name. Arpeggio, pad and bass
 * take their pitches from the section's harmony, so changing a chord string moves them together,
 * while the tunes are fixed notes and have to be adapted by hand.
 */
#include "soundgen/scores/ScoreText.h"
#include "soundgen/scores/Scores.h"
#include "soundgen/synth/Presets.h"

namespace bb::soundgen::scores {

namespace {

using presets::drum;
using presets::synth;

// One chord per bar, as harmonyStepsPerBar stays at 1. A string with seven chords would still be
// whole bars long; Harmony::at would then wrap and give the first chord again in bar 8.
constexpr const char* kMainChords = "C | G | Am | F | C | G | Am | F";
constexpr const char* kLiftChords = "Dm | G | Em | Am | F | G | C | G";
constexpr const char* kBridgeChords = "Am | F | C | G | Am | F | Dm | G";

// The hook: a syncopated skip up to G and back, answered from below.
constexpr const char* kMainTune =
    "E5 . E5 G5 . E5 . D5 | D5 - - - B4 . C5 D5 | C5 . C5 E5 . C5 . B4 | A4 - - - . . C5 D5 | "
    "E5 . E5 G5 . E5 . D5 | D5 - - - G5 - F5 - | E5 . E5 A5 . G5 . E5 | F5 - - - E5 - D5 -";
// The lift climbs an octave in long notes and tumbles back to the hook.
constexpr const char* kLiftTune =
    "A5 - - - G5 - F5 - | G5 - - - D5 - B4 - | E5 - - - G5 - B5 - | A5 - - - . . G5 A5 | "
    "C6 - - - A5 - F5 - | B5 - - - G5 - D5 - | E5 - G5 - C6 - - - | D6 - B5 - G5 - D5 -";
// Each token is an eighth, about 0.208 s at 144 bpm. The four-step D5 in the fourth bar therefore
// spans 0.833 s and is held for 0.708 s at the lead's gate of 0.85.
constexpr const char* kBridgeTune =
    "A4 - C5 - E5 - A5 - | G5 - F5 - - - C5 - | E5 - - - G5 - - - | D5 - - - . . . . | "
    "A4 - C5 - E5 - A5 - | C6 - A5 - - - F5 - | F5 - E5 - D5 - A4 - | B4 - D5 - F5 - G5 -";

}  // namespace

Song level1Theme() {
  Song song;
  song.bpm = 144.0;
  // main2 repeats the chords of main under its own name because patterns are looked up by name:
  // that is what lets the shadow and the crash play in it and not in main.
  song.sections = {
      {"main", 8, kMainChords},
      {"lift", 8, kLiftChords},
      {"main2", 8, kMainChords},
      {"bridge", 8, kBridgeChords},
  };
  song.arrangement = {"main", "lift", "main2", "bridge"};
  song.echoBeats = 0.75;
  song.echoFeedback = 0.3f;
  song.reverbSize = 0.45;

  // Parts are added one by one because each owns its instrument through a unique_ptr; a braced
  // list, as used for the sections, would need copies.
  song.parts.push_back(
      Part{.name = "lead",
           .instrument = synth(presets::pulseLead()),
           .stepsPerBar = 8,
           .gain = 0.42f,
           .reverbSend = 0.18f,
           .echoSend = 0.15f,
           .gate = 0.85f,
           .patterns = {{"main", kMainTune}, {"lift", kLiftTune}, {"main2", kMainTune}, {"bridge", kBridgeTune}}});
  // An octave-up shadow of the hook the second time round.
  Patch shadow = presets::squareLead();
  shadow.gain = 0.5f;
  song.parts.push_back(Part{.name = "shadow",
                            .instrument = synth(shadow),
                            .stepsPerBar = 8,
                            .gain = 0.14f,
                            .pan = 0.5f,
                            .echoSend = 0.3f,
                            .gate = 0.6f,
                            .patterns = {{"main2", kMainTune}}});

  const std::string arp = "1 2 3 4 5 4 3 2 1 2 3 4 5 4 3 2";
  song.parts.push_back(
      Part{.name = "arp",
           .kind = PartKind::ChordTones,
           .instrument = synth(presets::pluck()),
           .gain = 0.2f,
           .pan = -0.45f,
           .echoSend = 0.2f,
           .gate = 0.5f,
           .baseNote = 60,
           .patterns = {{"main", arp}, {"lift", arp}, {"main2", arp}, {"bridge", "1 . 3 . 5 . 3 . 1 . 3 . 5 . 3 ."}}});

  // One step per bar and a gate of 1 hold each strike until the next bar, about 1.67 s, so the
  // chords join up.
  song.parts.push_back(Part{.name = "pad",
                            .kind = PartKind::Chords,
                            .instrument = synth(presets::softPad()),
                            .stepsPerBar = 1,
                            .gain = 0.2f,
                            .pan = 0.2f,
                            .reverbSend = 0.3f,
                            .gate = 1.0f,
                            .baseNote = 55,
                            .patterns = {{"lift", "x"}, {"bridge", "x"}}});

  // Bouncing octaves drive the main parts; the bridge sits on long roots.
  song.parts.push_back(Part{.name = "bass",
                            .kind = PartKind::ChordTones,
                            .instrument = synth(presets::pulseBass()),
                            .stepsPerBar = 8,
                            .gain = 0.5f,
                            .gate = 0.7f,
                            .baseNote = 36,
                            .patterns = {{"main", "1 1' 1 1' 1 1' 1 1'"},
                                         {"lift", "1 - 1 1' . 1 3 -"},
                                         {"main2", "1 1' 1 1' 1 1' 1 1'"},
                                         {"bridge", "1 - - - 3 - 1' -"}}});

  const std::string kickBar = "X . . . . . . x X . x . . . . .";
  const std::string snareBar = ". . . . X . . . . . . . X . . .";
  const std::string snareFill = ". . . . X . . . x . x x X x X X";
  // Seven plain bars and the fill make 128 steps, the full section, so the fill comes once, in bar
  // 8. Six plus one would be 112 steps, which does not divide 128 and throws.
  const std::string grooveSnare = repeat(snareBar, 7) + snareFill;
  song.parts.push_back(Part{
      .name = "kick",
      .kind = PartKind::Drums,
      .instrument = drum(DrumSound::Kick),
      .gain = 0.6f,
      .patterns = {
          {"main", kickBar}, {"lift", kickBar}, {"main2", kickBar}, {"bridge", "X . . . . . . . x . . . . . . ."}}});
  // In the bridge the backbeat on steps 4 and 12 gives way to a single hit on step 8, which makes
  // the beat feel half as fast until the fill.
  song.parts.push_back(Part{.name = "snare",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::Snare),
                            .gain = 0.9f,
                            .reverbSend = 0.15f,
                            .patterns = {{"main", grooveSnare},
                                         {"lift", grooveSnare},
                                         {"main2", grooveSnare},
                                         {"bridge", repeat(". . . . . . . . X . . . . . . .", 7) + snareFill}}});
  song.parts.push_back(Part{.name = "hats",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::ClosedHat),
                            .gain = 0.5f,
                            .pan = 0.3f,
                            .patterns = {{"main", "x o x o x o x o x o x o x o x o"},
                                         {"lift", "x o x o x o x o x o x o x o x o"},
                                         {"main2", "x o x o x o x o x o x o x o x o"},
                                         {"bridge", "x . x . x . x . x . x . x . x ."}}});
  // With one step per bar the seven rests cover bars 2 to 8; a bare X would strike in every bar.
  song.parts.push_back(Part{.name = "crash",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::Crash),
                            .stepsPerBar = 1,
                            .gain = 0.3f,
                            .pan = -0.3f,
                            .reverbSend = 0.2f,
                            .patterns = {{"lift", "X . . . . . . ."}, {"main2", "X . . . . . . ."}}});
  return song;
}

}  // namespace bb::soundgen::scores
