#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "soundgen/synth/Instrument.h"

namespace bb::soundgen {

enum class PartKind {
  Melody,      // note names
  ChordTones,  // 1-9 relative to the current chord (bass lines, arpeggios)
  Chords,      // x strikes the whole current chord (pads, stabs)
  Drums,       // x X o hits
};

// One line of the score: an instrument and its patterns per section. A
// pattern shorter than its section repeats to fill it (a one-bar drum
// groove under an eight-bar verse); a section with no pattern is silent.
struct Part {
  std::string name;
  PartKind kind = PartKind::Melody;
  std::unique_ptr<Instrument> instrument;
  int stepsPerBar = 16;
  float gain = 1.0f;
  float pan = 0.0f;  // -1 left .. 1 right
  float reverbSend = 0.0f;
  float echoSend = 0.0f;
  float gate = 0.9f;  // fraction of the written length a note is held
  // ChordTones: chord roots sit at or just above this MIDI note. Chords: the
  // lowest note of the voicing. Drums: the pitch of tuned drums (toms).
  int baseNote = 48;
  float duck = 0.0f;  // how deep the part dips on each beat (the pump)
  std::map<std::string, std::string> patterns;
};

struct Section {
  std::string name;
  int bars = 8;
  // Chord symbols, harmonyStepsPerBar tokens per bar; parts that play chord
  // tones or chords follow it.
  std::string harmony;
};

struct Song {
  double bpm = 120.0;
  int beatsPerBar = 4;
  // Delays every off-beat sixteenth by this fraction of a sixteenth.
  double swing = 0.0;
  int harmonyStepsPerBar = 1;
  std::vector<Section> sections;
  std::vector<std::string> arrangement;  // section names in playing order
  std::vector<Part> parts;

  double echoBeats = 0.75;
  float echoFeedback = 0.35f;
  double reverbSize = 0.6;
  float reverbDamping = 0.4f;

  double barSeconds() const { return beatsPerBar * 60.0 / bpm; }
};

}  // namespace bb::soundgen
