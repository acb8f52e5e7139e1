/*
 * Describes a 32-bar piece at 124 bpm as text patterns, with layers set over a kick on every beat
 * for most of its length. A layer comes or goes by whether its part has a pattern for the section.
 * Harmony is one chord per bar, and arpeggio, stabs, pad and bass take their pitches from it. The
 * last section thins the drums for four bars and then brings them back before the piece comes
 * round again.
 */
#include "soundgen/scores/ScoreText.h"
#include "soundgen/scores/Scores.h"
#include "soundgen/synth/Presets.h"

namespace bb::soundgen::scores {

namespace {

using presets::drum;
using presets::synth;

// Used by both verse and verse2, so an edit here changes the two sections alike.
constexpr const char* kVerseChords = "Em | C | G | D | Em | C | G | D";
constexpr const char* kChorusChords = "C | D | Bm | Em | Am | D | G | D";
constexpr const char* kBreakChords = "Am | Bm | C | D | Am | Bm | Csus2 | D";

// Sixteenths, phrased 3-3-3-3-2-2 so the notes land ahead of the beat.
constexpr const char* kVerseTune =
    "B4 - - E5 - - G5 - - F#5 - - E5 - D5 - | E5 - - - - - - - . . G4 - A4 - B4 - | "
    "D5 - - G5 - - B5 - - A5 - - G5 - F#5 - | A5 - - - - - - - F#5 - - - . . . . | "
    "B4 - - E5 - - G5 - - F#5 - - E5 - D5 - | E5 - - - G5 - - - C6 - - - B5 - G5 - | "
    "B5 - - - - - D5 - G5 - - - A5 - B5 - | A5 - - - - - - - F#5 - - - D5 - - -";
// Long notes are still written out in sixteenths because stepsPerBar belongs to the part, not the
// section: the lead plays this tune on the same grid as the verse. The opening G5 takes 8 steps,
// half a bar or about 0.97 s before the gate.
constexpr const char* kChorusTune =
    "G5 - - - - - - - E5 - - - G5 - - - | A5 - - - - - - - F#5 - - - D5 - - - | "
    "B5 - - - - - A5 - - - F#5 - - - D5 - | E5 - - - - - - - . . . . G5 - A5 - | "
    "C6 - - - - - B5 - - - A5 - - - E5 - | F#5 - - - - - - - A5 - - - D6 - - - | "
    "B5 - - - - - - - - - - - A5 - G5 - | A5 - - - - - - - . . . . . . . .";
// The break drops the tune for four bars, then rises back into the verse.
constexpr const char* kBreakTune =
    ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . | "
    ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . | "
    "E5 - - - - - - - C5 - - - E5 - - - | F#5 - - - - - - - D5 - - - F#5 - - - | "
    "G5 - - - - - - - D5 - - - G5 - - - | A5 - - - - - - - . . . . D5 - F#5 -";

}  // namespace

Song level2Theme() {
  Song song;
  song.bpm = 124.0;
  // verse2 has the chords and tune of verse under its own name, so that the arpeggio and the crash
  // can play in it and not in the first verse.
  song.sections = {
      {"verse", 8, kVerseChords},
      {"chorus", 8, kChorusChords},
      {"verse2", 8, kVerseChords},
      {"break", 8, kBreakChords},
  };
  song.arrangement = {"verse", "chorus", "verse2", "break"};
  // The delay comes to 0.75 * 60 / 124, about 0.363 s. That is three sixteenths, the same span as
  // the verse tune's three-step notes.
  song.echoBeats = 0.75;
  song.echoFeedback = 0.38f;
  song.reverbSize = 0.65;

  // The break tune needs its four bars of written rests: without them the remaining 64 steps would
  // still divide the section's 128, and the phrase would play twice with no error.
  song.parts.push_back(Part{
      .name = "lead",
      .instrument = synth(presets::sawLead()),
      .gain = 0.5f,
      .reverbSend = 0.22f,
      .echoSend = 0.2f,
      .gate = 0.92f,
      .patterns = {{"verse", kVerseTune}, {"chorus", kChorusTune}, {"verse2", kVerseTune}, {"break", kBreakTune}}});

  // Five groups of three plus a closing 2 make 16 steps; with 15 the pattern would not be whole
  // bars and parsing would throw.
  const std::string sparkle = "1 2 3 1' 2 3 1' 2 3 1' 2 3 1' 2 3 2";
  song.parts.push_back(Part{.name = "arp",
                            .kind = PartKind::ChordTones,
                            .instrument = synth(presets::pluck()),
                            .gain = 0.17f,
                            .pan = 0.45f,
                            .echoSend = 0.3f,
                            .gate = 0.5f,
                            .baseNote = 64,
                            .duck = 0.3f,
                            .patterns = {{"chorus", sparkle}, {"verse2", sparkle}, {"break", sparkle}}});

  // Off-beat stabs in the chorus, answering the kick.
  song.parts.push_back(Part{.name = "stabs",
                            .kind = PartKind::Chords,
                            .instrument = synth(presets::stab()),
                            .gain = 0.3f,
                            .pan = -0.35f,
                            .reverbSend = 0.25f,
                            .gate = 0.5f,
                            .baseNote = 60,
                            .patterns = {{"chorus", ". . x . . . x . . . x . . . x ."}}});

  // The duck of 0.65 takes the pad down to 0.35 of its level just after each beat, and it recovers
  // over about 0.29 s of the 0.48 s beat. This goes on in the first half of the break, where the
  // kick is silent.
  song.parts.push_back(Part{.name = "pad",
                            .kind = PartKind::Chords,
                            .instrument = synth(presets::warmPad()),
                            .stepsPerBar = 1,
                            .gain = 0.3f,
                            .reverbSend = 0.3f,
                            .gate = 1.0f,
                            .baseNote = 55,
                            .duck = 0.65f,
                            .patterns = {{"verse", "x"}, {"chorus", "x"}, {"verse2", "x"}, {"break", "x"}}});

  // House bass on the off-beats; straight eighths in the chorus.
  song.parts.push_back(Part{.name = "bass",
                            .kind = PartKind::ChordTones,
                            .instrument = synth(presets::pulseBass()),
                            .gain = 0.5f,
                            .gate = 0.8f,
                            .baseNote = 38,
                            .duck = 0.3f,
                            .patterns = {{"verse", ". . 1 . . . 1 . . . 1 . . . 1 ."},
                                         {"chorus", "1 . 1 . 1 . 1 . 1 . 1 . 1 . 1' ."},
                                         {"verse2", ". . 1 . . . 1 . . . 1 . . . 1 ."},
                                         {"break", repeat("1 - - - - - - - - - - - - - - -", 4) +
                                                       repeat(". . 1 . . . 1 . . . 1 . . . 1 .", 4)}}});

  const std::string four = "X . . . x . . . X . . . x . . .";
  const std::string silentBar = ". . . . . . . . . . . . . . . .";
  // Four silent bars, three plain ones and a closing roll add up to the section's eight. Changing
  // one count means changing another, or the pattern no longer fits the 128 steps.
  song.parts.push_back(
      Part{.name = "kick",
           .kind = PartKind::Drums,
           .instrument = drum(DrumSound::Kick, 0.95f),
           .gain = 0.5f,
           .patterns = {{"verse", four},
                        {"chorus", four},
                        {"verse2", four},
                        {"break", repeat(silentBar, 4) + repeat(four, 3) + "X . . . x . . . X . x . x x x x"}}});
  song.parts.push_back(
      Part{.name = "clap",
           .kind = PartKind::Drums,
           .instrument = drum(DrumSound::Clap),
           .gain = 0.8f,
           .reverbSend = 0.25f,
           .patterns = {{"verse", ". . . . X . . . . . . . X . . ."},
                        {"chorus", ". . . . X . . . . . . . X . . ."},
                        {"verse2", ". . . . X . . . . . . . X . . ."},
                        {"break", repeat(silentBar, 6) + repeat(". . . . X . . . . . . . X . . .", 2)}}});
  // Steps 2, 6, 10 and 14 are the same off-beats that the verse bass and the chorus stabs use.
  song.parts.push_back(
      Part{.name = "open hat",
           .kind = PartKind::Drums,
           .instrument = drum(DrumSound::OpenHat),
           .gain = 0.35f,
           .pan = 0.25f,
           .patterns = {{"verse", ". . x . . . x . . . x . . . x ."},
                        {"chorus", ". . x . . . x . . . x . . . x ."},
                        {"verse2", ". . x . . . x . . . x . . . x ."},
                        {"break", repeat(silentBar, 4) + repeat(". . x . . . x . . . x . . . x .", 4)}}});
  // The third sixteenth of each beat is left empty for the open hat, which is panned to the other
  // side. In the first four bars of the break these are the only drums.
  song.parts.push_back(Part{.name = "hats",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::ClosedHat),
                            .gain = 0.35f,
                            .pan = -0.25f,
                            .patterns = {{"verse", "x o . o x o . o x o . o x o . o"},
                                         {"chorus", "x o . o x o . o x o . o x o . o"},
                                         {"verse2", "x o . o x o . o x o . o x o . o"},
                                         {"break", "x o . o x o . o x o . o x o . o"}}});
  // The rests from bar 2 on are spelled out, because a one-token pattern would strike in every
  // bar.
  song.parts.push_back(Part{.name = "crash",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::Crash),
                            .stepsPerBar = 1,
                            .gain = 0.3f,
                            .pan = -0.3f,
                            .reverbSend = 0.2f,
                            .patterns = {{"chorus", "X . . . . . . ."}, {"verse2", "X . . . . . . ."}}});
  return song;
}

}  // namespace bb::soundgen::scores
