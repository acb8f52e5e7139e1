/*
 * Assembles a 32-bar score in D minor at 152 bpm, about 50.5 s long, that ends on the dominant so
 * it leads back into its first bar. Chords and tunes are constant strings that the function ties
 * to parts by section name, for the sequencer to parse later. One-bar drum patterns repeat through
 * their sections, but the last bars of climb and dark are shaped by snare and toms together, so
 * those two parts have to be edited as a pair.
 */
#include "soundgen/scores/ScoreText.h"
#include "soundgen/scores/Scores.h"
#include "soundgen/synth/Presets.h"

namespace bb::soundgen::scores {

namespace {

using presets::drum;
using presets::synth;

// D minor with the major V (A) for tension, and a flat-II (Eb) in the bridge
// for a darker turn before the loop comes round.
constexpr const char* kRunChords = "Dm | Dm | Bb | C | Dm | Dm | Gm | A";
constexpr const char* kClimbChords = "Bb | C | Am | Dm | Bb | C | Gm | A";
// Eight tokens cover eight bars, so a chord that lasts two bars is written twice. The closing A7
// pulls back to the Dm of run when the output loops.
constexpr const char* kDarkChords = "Gm | Gm | Dm | Dm | Eb | Eb | A | A7";

// Eighths phrased 3-3-2: a restless figure that keeps pushing forward.
constexpr const char* kRunTune =
    "D5 - - A4 - - D5 - | F5 - - E5 - - D5 C5 | D5 - - Bb4 - - F5 - | E5 - - - C5 - E5 - | "
    "D5 - - A4 - - D5 - | F5 - - G5 - - A5 - | Bb5 - - A5 - - G5 D5 | C#5 - - E5 - - A5 -";
// The same three-note cell climbing a step each bar to the top D.
constexpr const char* kClimbTune =
    "F5 - - - D5 - F5 - | G5 - - - E5 - G5 - | A5 - - - E5 - A5 - | D6 - - - - - - - | "
    "F5 - - - D5 - F5 - | G5 - - - E5 - G5 - | Bb5 - - - A5 - G5 - | A5 - - - G5 - E5 -";
// The last bar spells out its A7 with C#, E and G, and the C# lies a semitone under the D that
// opens the run tune.
constexpr const char* kDarkTune =
    "G4 - - Bb4 - - D5 - | D5 - - C5 - - Bb4 A4 | A4 - - D5 - - F5 - | F5 - - E5 - - D5 - | "
    "Eb5 - - G5 - - Bb5 - | Bb5 - - - G5 - Eb5 - | E5 - - - C#5 - A4 - | C#5 - - E5 - - G5 E5";

}  // namespace

// Bass, pad and arpeggio use base notes 38, 50 and 62, the note D in three neighbouring octaves.
// With roots at or just above the base, a Bb in the bass lands on 46 and a C on 48. A new key
// would call for new base notes along with new strings.
Song level3Theme() {
  Song song;
  song.bpm = 152.0;
  song.sections = {
      {"run", 8, kRunChords},
      {"climb", 8, kClimbChords},
      {"run2", 8, kRunChords},
      {"dark", 8, kDarkChords},
  };
  song.arrangement = {"run", "climb", "run2", "dark"};
  // Half a beat at 152 bpm is about 0.197 s, exactly one eighth, so echoes land on the grid the
  // lead is written in.
  song.echoBeats = 0.5;
  song.echoFeedback = 0.3f;
  song.reverbSize = 0.55;
  song.reverbDamping = 0.5f;

  // The climb and dark tunes also feed the doubling part, so an edit to either changes both
  // voices.
  song.parts.push_back(
      Part{.name = "lead",
           .instrument = synth(presets::squareLead()),
           .stepsPerBar = 8,
           .gain = 0.4f,
           .pan = -0.05f,
           .reverbSend = 0.2f,
           .echoSend = 0.15f,
           .gate = 0.9f,
           .patterns = {{"run", kRunTune}, {"climb", kClimbTune}, {"run2", kRunTune}, {"dark", kDarkTune}}});
  // The saw lead doubles an octave down in the climb and the dark bridge.
  song.parts.push_back(Part{.name = "double",
                            .instrument = synth(presets::sawLead()),
                            .stepsPerBar = 8,
                            .gain = 0.22f,
                            .pan = 0.35f,
                            .reverbSend = 0.2f,
                            .gate = 0.9f,
                            .patterns = {{"climb", kClimbTune}, {"dark", kDarkTune}}});

  // Left out of run, so run2 has the same chords and tune but a busier middle.
  const std::string arp = "1 2 3 1' 2 3 1' 2 3 1' 2 3 1' 3 2 3";
  song.parts.push_back(Part{.name = "arp",
                            .kind = PartKind::ChordTones,
                            .instrument = synth(presets::pluck()),
                            .gain = 0.16f,
                            .pan = -0.45f,
                            .echoSend = 0.25f,
                            .gate = 0.5f,
                            .baseNote = 62,
                            .patterns = {{"climb", arp}, {"run2", arp}, {"dark", arp}}});

  song.parts.push_back(Part{.name = "pad",
                            .kind = PartKind::Chords,
                            .instrument = synth(presets::warmPad()),
                            .stepsPerBar = 1,
                            .gain = 0.28f,
                            .pan = 0.15f,
                            .reverbSend = 0.3f,
                            .gate = 1.0f,
                            .baseNote = 50,
                            .patterns = {{"run", "x"}, {"climb", "x"}, {"run2", "x"}, {"dark", "x"}}});

  // Relentless eighths with an octave kick on the and of each half bar.
  song.parts.push_back(Part{.name = "bass",
                            .kind = PartKind::ChordTones,
                            .instrument = synth(presets::acidBass()),
                            .stepsPerBar = 8,
                            .gain = 0.45f,
                            .gate = 0.75f,
                            .baseNote = 38,
                            .patterns = {{"run", "1 1 1' 1 1 1 1' 1"},
                                         {"climb", "1 1 1' 1 1 1 1' 1"},
                                         {"run2", "1 1 1' 1 1 1 1' 1"},
                                         {"dark", "1 - 1 1 1' 1 3 1"}}});

  const std::string kickBar = "X . . . . . x . X . x . . . . .";
  const std::string snareBar = ". . . . X . . . . . . . X . . .";
  // Step 14 is left free because openBar strikes exactly there; the two parts share a pan of 0.3,
  // like one pair of hats.
  const std::string hatBar = "x . x . x . x . x . x . x . . .";
  const std::string openBar = ". . . . . . . . . . . . . . x .";
  const std::string silentBar = ". . . . . . . . . . . . . . . .";
  song.parts.push_back(Part{.name = "kick",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::Kick, 1.05f),
                            .gain = 0.65f,
                            .patterns = {{"run", kickBar}, {"climb", kickBar}, {"run2", kickBar}, {"dark", kickBar}}});
  // In the last bar of climb and dark the hit on step 12 is dropped, because the tom fill takes
  // over from step 8.
  song.parts.push_back(Part{.name = "snare",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::Snare, 0.95f),
                            .gain = 1.0f,
                            .reverbSend = 0.18f,
                            .patterns = {{"run", snareBar},
                                         {"climb", repeat(snareBar, 7) + ". . . . X . . . . . . . . . . ."},
                                         {"run2", snareBar},
                                         {"dark", repeat(snareBar, 7) + ". . . . X . . . . . . . . . . ."}}});
  // Tom fills close the climb and the bridge.
  const std::string tomFill = repeat(silentBar, 7) + ". . . . . . . . A3 . A3 F3 . D3 A2 A2";
  // No kind is given, so this is a Melody part: the drum is pitched by note names, from A3 down to
  // A2, instead of by baseNote. Each hit is also rendered anew, as only Drums parts use the hit
  // cache.
  song.parts.push_back(Part{.name = "toms",
                            .instrument = drum(DrumSound::Tom),
                            .gain = 0.6f,
                            .pan = 0.2f,
                            .reverbSend = 0.2f,
                            .patterns = {{"climb", tomFill}, {"dark", tomFill}}});
  song.parts.push_back(Part{.name = "hats",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::ClosedHat),
                            .gain = 0.55f,
                            .pan = 0.3f,
                            .patterns = {{"run", hatBar}, {"climb", hatBar}, {"run2", hatBar}, {"dark", hatBar}}});
  song.parts.push_back(Part{.name = "open hat",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::OpenHat),
                            .gain = 0.4f,
                            .pan = 0.3f,
                            .patterns = {{"run", openBar}, {"climb", openBar}, {"run2", openBar}, {"dark", openBar}}});
  // The order of the entries has no effect, as the map is keyed by section name. In run the hit
  // falls on the very first step, where a looped render also folds in what rings on from the end
  // of dark.
  song.parts.push_back(
      Part{.name = "crash",
           .kind = PartKind::Drums,
           .instrument = drum(DrumSound::Crash),
           .stepsPerBar = 1,
           .gain = 0.3f,
           .pan = -0.3f,
           .reverbSend = 0.2f,
           .patterns = {{"climb", "X . . . . . . ."}, {"run2", "X . . . . . . ."}, {"run", "X . . . . . . ."}}});
  return song;
}

}  // namespace bb::soundgen::scores
