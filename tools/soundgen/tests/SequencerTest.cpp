/*
 * Renders songs with a single section and checks the sequencer from two sides: the notes the
 * instrument was asked to play, and where clicks land in the output samples. oneBarSong and
 * recorderPart build the song, Recorder logs to a vector owned by the test and emits the clicks,
 * and clicks finds them again by threshold. Every render appends to the log, so a test that
 * renders twice has to clear it before counting again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "soundgen/music/Sequencer.h"
#include "soundgen/synth/Patch.h"

namespace bb::soundgen {
namespace {

struct Played {
  double frequency;
  double seconds;
  float velocity;
};

// Records what it is asked to play and sounds a single-sample click, so a
// test can see both the notes and where they land.
class Recorder final : public Instrument {
 public:
  // The log is held by reference and must outlive the song that owns this instrument.
  Recorder(std::vector<Played>& log, std::size_t tail) : _log(log), _tail(tail) {}
  Mono play(double frequency, double seconds, float velocity, std::uint64_t) const override {
    _log.push_back({frequency, seconds, velocity});
    Mono out(_tail + 1, 0.0f);
    out[0] = 1.0f;
    // With no tail both writes hit the same sample, so the value stays 1. Otherwise the second
    // click is 0.5, which marks where the sound ends.
    out[_tail] = _tail > 0 ? 0.5f : 1.0f;
    return out;
  }

 private:
  std::vector<Played>& _log;
  std::size_t _tail;
};

// 120 bpm, 4/4: a bar is 2 s and a sixteenth 0.125 s.
Song oneBarSong(Part part, std::string harmony = "") {
  Song song;
  song.bpm = 120.0;
  song.sections = {{"A", 1, std::move(harmony)}};
  song.arrangement = {"A"};
  song.parts.push_back(std::move(part));
  return song;
}

// Four steps per bar make each step 0.5 s at 120 bpm, and a gate of 1 keeps notes at their full
// written length. The pattern is keyed "A" to match the section in oneBarSong.
Part recorderPart(std::vector<Played>& log, PartKind kind, std::string pattern, std::size_t tail = 0) {
  Part part;
  part.name = "test";
  part.kind = kind;
  part.instrument = std::make_unique<Recorder>(log, tail);
  part.stepsPerBar = 4;
  part.gate = 1.0f;
  part.patterns = {{"A", std::move(pattern)}};
  return part;
}

// Returns the positions in ascending order. The threshold lies below the 0.5 tail click, so both
// clicks of a Recorder note can be found.
std::vector<std::size_t> clicks(const Mono& channel) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < channel.size(); ++i) {
    if (std::fabs(channel[i]) > 0.25f) {
      at.push_back(i);
    }
  }
  return at;
}

TEST(Sequencer, PlacesNotesOnTheirStepsWithTheirLengths) {
  std::vector<Played> log;
  // C5 starts on step 2, which is 1.0 s, and its hold makes it two steps or 1.0 s long.
  const Stereo out = renderSong(oneBarSong(recorderPart(log, PartKind::Melody, "A4 . C5! -")), Ending::Loop);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NEAR(log[0].frequency, 440.0, 1e-9);
  EXPECT_NEAR(log[0].seconds, 0.5, 1e-9);
  EXPECT_NEAR(log[1].frequency, midiToFrequency(72), 1e-9);
  EXPECT_NEAR(log[1].seconds, 1.0, 1e-9);
  EXPECT_FLOAT_EQ(log[1].velocity, 1.0f);
  EXPECT_EQ(out.left.size(), samplesFor(2.0));
  EXPECT_EQ(clicks(out.left), (std::vector<std::size_t>{0, samplesFor(1.0)}));
  EXPECT_EQ(out.left, out.right);  // centred
}

// A pattern has to fit its section a whole number of times. One bar with two notes fits three bars
// three times, giving six calls; two bars leave a remainder and are rejected.
TEST(Sequencer, RepeatsShortPatternsToFillTheirSection) {
  std::vector<Played> log;
  Song song = oneBarSong(recorderPart(log, PartKind::Melody, "C4 . C4 ."));
  song.sections[0].bars = 3;
  renderSong(song, Ending::Loop);
  EXPECT_EQ(log.size(), 6u);

  song.parts[0].patterns["A"] = "C4 . . . | C4 . . .";  // two bars into three
  EXPECT_THROW(renderSong(song, Ending::Loop), std::invalid_argument);
}

TEST(Sequencer, ChordPartsFollowTheHarmonyOfTheirStep) {
  std::vector<Played> log;
  Part bass = recorderPart(log, PartKind::ChordTones, "1 3 1 2'");
  bass.baseNote = 40;
  Song song = oneBarSong(std::move(bass), "Am F");
  // Two harmony steps per bar put Am under pattern steps 0 and 1 and F under steps 2 and 3. The
  // last token is F's second tone, 45, raised an octave to 57.
  song.harmonyStepsPerBar = 2;
  renderSong(song, Ending::Loop);
  ASSERT_EQ(log.size(), 4u);
  const int expected[] = {45, 52, 41, 57};  // A2, E3 | F2, A3
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(log[i].frequency, midiToFrequency(expected[i]), 1e-9) << i;
  }

  // Without this the four bass notes would still be counted below. A single hit in a Chords part
  // then calls play once per chord tone.
  log.clear();
  Part pad = recorderPart(log, PartKind::Chords, "x . . .");
  pad.baseNote = 55;
  renderSong(oneBarSong(std::move(pad), "C"), Ending::Loop);
  ASSERT_EQ(log.size(), 3u);  // G3 C4 E4
  EXPECT_NEAR(log[0].frequency, midiToFrequency(55), 1e-9);
  EXPECT_NEAR(log[2].frequency, midiToFrequency(64), 1e-9);
}

TEST(Sequencer, LoopFoldsTheTailOntoTheStart) {
  std::vector<Played> log;
  // The last step's note rings 0.3 s past the end of the bar.
  const std::size_t ring = samplesFor(0.8);
  // The hit starts at 1.5 s and its tail click falls at 2.3 s. Wrapped by the 2.0 s loop, that
  // becomes 0.3 s, ahead of the hit itself.
  const Stereo looped = renderSong(oneBarSong(recorderPart(log, PartKind::Drums, ". . . x", ring)), Ending::Loop);
  EXPECT_EQ(looped.left.size(), samplesFor(2.0));
  EXPECT_EQ(clicks(looped.left), (std::vector<std::size_t>{samplesFor(0.3), samplesFor(1.5)}));

  const Stereo rung = renderSong(oneBarSong(recorderPart(log, PartKind::Drums, ". . . x", ring)), Ending::RingOut);
  // The tail click is the last sample, at index samplesFor(2.3), so the length is one more.
  EXPECT_EQ(rung.left.size(), samplesFor(2.3) + 1);
  EXPECT_EQ(clicks(rung.left), (std::vector<std::size_t>{samplesFor(1.5), samplesFor(2.3)}));
}

TEST(Sequencer, SwingDelaysOnlyOffBeatSixteenths) {
  std::vector<Played> log;
  Part part = recorderPart(log, PartKind::Drums, "x x x x . . . . . . . . . . . .");
  part.stepsPerBar = 16;
  Song song = oneBarSong(std::move(part));
  song.swing = 0.5;
  const Stereo out = renderSong(song, Ending::Loop);
  const double sixteenth = 0.125;
  // A swing of 0.5 delays the odd sixteenths by half a step: hit 1 moves from 0.125 s to 0.1875 s
  // and hit 3 from 0.375 s to 0.4375 s, while hits 0 and 2 stay put.
  EXPECT_EQ(clicks(out.left), (std::vector<std::size_t>{0, samplesFor(1.5 * sixteenth), samplesFor(2 * sixteenth),
                                                        samplesFor(3.5 * sixteenth)}));
}

TEST(Sequencer, ReportsScoreMistakesWithTheirPlace) {
  std::vector<Played> log;
  // Returns a text that none of the searched fragments occur in when the song is accepted, so a
  // missing error fails the expectation.
  const auto message = [](const Song& song) {
    try {
      renderSong(song, Ending::Loop);
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };

  Song unknown = oneBarSong(recorderPart(log, PartKind::Melody, "C4 . . ."));
  unknown.arrangement = {"A", "B"};
  EXPECT_NE(message(unknown).find("unknown section 'B'"), std::string::npos);

  Song typo = oneBarSong(recorderPart(log, PartKind::Melody, "C4 . X4 ."));
  // The parser's own token message is kept, with the part and section put in front of it.
  EXPECT_NE(message(typo).find("part 'test', section 'A': token 3 'X4'"), std::string::npos) << message(typo);

  Song noHarmony = oneBarSong(recorderPart(log, PartKind::ChordTones, "1 . . ."));
  EXPECT_NE(message(noHarmony).find("no harmony"), std::string::npos);

  // The melody does not need chords, yet its section's harmony is still parsed and reported.
  Song badHarmony = oneBarSong(recorderPart(log, PartKind::Melody, "C4 . . ."), "Cmajor");
  EXPECT_NE(message(badHarmony).find("harmony of section 'A'"), std::string::npos);
}

}  // namespace
}  // namespace bb::soundgen
