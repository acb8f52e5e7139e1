/*
 * Writes three short tunes as one-bar Songs and turns each into a mono sound effect of fixed
 * length. Each tune sets a tempo, adds its parts and hands the Song to jingle(), which renders it,
 * mixes it down, cuts it and fades the end. Tempo and cut length belong together: the tempo sets
 * when the last note starts, and the cut decides how much of that note and its tail is heard.
 * After changing either one, check the other.
 */
#include "soundgen/Master.h"
#include "soundgen/music/Sequencer.h"
#include "soundgen/sounds/Sounds.h"
#include "soundgen/synth/Presets.h"

namespace bb::soundgen::sounds {

namespace {

using presets::drum;
using presets::synth;

// Renders a one-section jingle and cuts it to a fixed length, fading the
// echo and reverb tails out over the last `fade` seconds.
Mono jingle(const Song& song, double seconds, double fade) {
  // RingOut asks for the tails after the last bar, since these sounds end instead of looping. Pan
  // settings in the parts still shape the stereo render before it is folded to mono.
  Mono out = toMono(renderSong(song, Ending::RingOut));
  // A render shorter than the target is padded with silence, so the length is the same either way.
  out.resize(samplesFor(seconds), 0.0f);
  // This has to follow the resize, or the cut would remove the faded part and leave an abrupt end.
  // The zero fade-in keeps the first attack intact.
  fadeEdges(out, 0.0, fade);
  return out;
}

}  // namespace

Mono gameOver() {
  // C minor falling away over a sad Ab - G - C bass, settling on a C minor
  // chord. One 1.6 s bar of sixteenths, then the last note lets go.
  Song song;
  // A beat is 0.4 s and a sixteenth 0.1 s, so the closing C4 on the ninth step starts at 0.8 s and
  // is held to the end of the bar at 1.6 s.
  song.bpm = 150.0;
  song.harmonyStepsPerBar = 4;
  song.sections = {{"end", 1, "Cm G Cm Cm"}};
  song.arrangement = {"end"};
  song.reverbSize = 0.5;

  // A local copy of the preset, so these changes do not reach other users of squareLead(), such as
  // the sparkle in hiScore().
  Patch lead = presets::squareLead();
  lead.vibratoCents = 30.0f;
  lead.vibratoRate = 5.0f;
  // The earlier notes last only 0.1 or 0.2 s, so it is the closing C4, held for 0.8 s, that has
  // room for the vibrato.
  lead.vibratoDelay = 0.5f;
  lead.amp.release = 0.3;
  song.parts.push_back(Part{.name = "lead",
                            .instrument = synth(lead),
                            .stepsPerBar = 16,
                            .gain = 0.6f,
                            .reverbSend = 0.25f,
                            .gate = 1.0f,
                            .patterns = {{"end", "C5 G4 Eb4 . D4 - B3 - C4 - - - - - - -"}}});
  song.parts.push_back(Part{.name = "bass",
                            .instrument = synth(presets::roundBass()),
                            .stepsPerBar = 16,
                            .gain = 0.7f,
                            .gate = 1.0f,
                            .patterns = {{"end", "C3 - Ab2 - G2 - G2 - C2 - - - - - - -"}}});
  // The slower attack lets the chord swell in under the last note. Its pattern rests for two beats
  // and enters at 0.8 s, together with the final C of lead and bass.
  Patch pad = presets::softPad();
  pad.amp.attack = 0.08;
  song.parts.push_back(Part{.name = "pad",
                            .kind = PartKind::Chords,
                            .instrument = synth(pad),
                            .stepsPerBar = 4,
                            .gain = 0.3f,
                            .reverbSend = 0.4f,
                            .gate = 1.0f,
                            .baseNote = 55,
                            .patterns = {{"end", ". . x -"}}});
  // The bar ends at 1.6 s, so 0.2 s of ringing is kept, and the fade begins at 1.45 s while the
  // last chord is still held.
  return jingle(song, 1.8, 0.35);
}

Mono powerUp() {
  // A fast C major run up two octaves, doubled by a bell and echoed.
  Song song;
  // The high tempo is a way to get very short steps: a beat is 0.16 s and a sixteenth 0.04 s.
  song.bpm = 375.0;
  song.sections = {{"up", 1, ""}};
  song.arrangement = {"up"};
  // Half a beat is 0.08 s, exactly two steps of the run, so the repeats land on the same grid as
  // the notes.
  song.echoBeats = 0.5;
  song.echoFeedback = 0.3f;
  // Shared by both parts so that they stay in unison. The last note starts at 0.32 s and is
  // written to last until 0.64 s.
  const std::string run = "C6 E6 G6 C7 E6 G6 C7 E7 G7 - - - - - - -";
  song.parts.push_back(Part{.name = "pluck",
                            .instrument = synth(presets::pluck()),
                            .stepsPerBar = 16,
                            .gain = 0.7f,
                            .pan = -0.2f,
                            .echoSend = 0.3f,
                            .patterns = {{"up", run}}});
  song.parts.push_back(Part{.name = "bell",
                            .instrument = synth(presets::bell()),
                            .stepsPerBar = 16,
                            .gain = 0.35f,
                            .pan = 0.2f,
                            .reverbSend = 0.3f,
                            .echoSend = 0.3f,
                            .patterns = {{"up", run}}});
  // The cut comes before the 0.64 s bar is over: the top note sounds for 0.18 s, and its last 0.12
  // s is the fade.
  return jingle(song, 0.5, 0.12);
}

Mono hiScore() {
  // A bright C major fanfare in one 6/4 bar of sixteenths: a triple pickup,
  // a leap to the fifth, up through F and G and home to a long top C.
  Song song;
  song.bpm = 150.0;
  // Six beats of 0.4 s make a 2.4 s bar. The parts with 24 steps therefore move in steps of 0.1 s,
  // and the chord row has one chord per beat.
  song.beatsPerBar = 6;
  song.harmonyStepsPerBar = 6;
  song.sections = {{"fanfare", 1, "C C F G C C"}};
  song.arrangement = {"fanfare"};
  song.reverbSize = 0.7;

  song.parts.push_back(Part{.name = "trumpet",
                            .instrument = synth(presets::brass()),
                            .stepsPerBar = 24,
                            .gain = 0.55f,
                            .pan = -0.15f,
                            .reverbSend = 0.25f,
                            .patterns = {{"fanfare", "C5 C5 C5 . G5 - - - A5 . C6 . B5 . D6 . C6 - - - - - - -"}}});
  // Same rhythm as the trumpet, harmonised below it with notes of the current chord: A5 and C6
  // over F are answered by F5 and A5.
  song.parts.push_back(Part{.name = "horn",
                            .instrument = synth(presets::brass()),
                            .stepsPerBar = 24,
                            .gain = 0.4f,
                            .pan = 0.2f,
                            .reverbSend = 0.25f,
                            .patterns = {{"fanfare", "G4 G4 G4 . E5 - - - F5 . A5 . G5 . B5 . G5 - - - - - - -"}}});
  // The trumpet line exactly one octave up, so a change to one has to be made in the other.
  song.parts.push_back(Part{.name = "sparkle",
                            .instrument = synth(presets::squareLead()),
                            .stepsPerBar = 24,
                            .gain = 0.2f,
                            .echoSend = 0.3f,
                            .patterns = {{"fanfare", "C6 C6 C6 . G6 - - - A6 . C7 . B6 . D7 . C7 - - - - - - -"}}});
  song.parts.push_back(Part{.name = "bass",
                            .kind = PartKind::ChordTones,
                            .instrument = synth(presets::pulseBass()),
                            .stepsPerBar = 24,
                            .gain = 0.6f,
                            .baseNote = 36,
                            .patterns = {{"fanfare", "1' . 1' . 1' . 1 . 1 . . . 1 . . . 1 - - - - - - -"}}});
  // One step per beat, striking where the chord changes: C held for two beats, then F, G and the
  // final C.
  song.parts.push_back(Part{.name = "pad",
                            .kind = PartKind::Chords,
                            .instrument = synth(presets::warmPad()),
                            .stepsPerBar = 6,
                            .gain = 0.35f,
                            .reverbSend = 0.3f,
                            .baseNote = 55,
                            .patterns = {{"fanfare", "x - x x x -"}}});
  // The first three hits double the trumpet's pickup. The later group leads into the accent on
  // step 17, at 1.6 s, where the final chord, kick and crash also land.
  song.parts.push_back(Part{.name = "snare",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::Snare),
                            .stepsPerBar = 24,
                            .gain = 0.3f,
                            .reverbSend = 0.2f,
                            .patterns = {{"fanfare", "x x X . . . . . x . . . x . x x X . . . . . . ."}}});
  song.parts.push_back(Part{.name = "kick",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::Kick),
                            .stepsPerBar = 24,
                            .gain = 0.6f,
                            .patterns = {{"fanfare", "X . . . x . . . x . . . x . . . X . . . . . . ."}}});
  song.parts.push_back(Part{.name = "crash",
                            .kind = PartKind::Drums,
                            .instrument = drum(DrumSound::Crash),
                            .stepsPerBar = 24,
                            .gain = 0.2f,
                            .pan = 0.3f,
                            .reverbSend = 0.2f,
                            .patterns = {{"fanfare", ". . . . . . . . . . . . . . . . X . . . . . . ."}}});
  // The crash starts at 1.6 s and could ring for another 1.6 s, so this cut ends it early. The
  // fade starts at 2.1 s.
  return jingle(song, 2.5, 0.4);
}

}  // namespace bb::soundgen::sounds
