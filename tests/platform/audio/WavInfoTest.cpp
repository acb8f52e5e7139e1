/*
 * Checks that the length of a WAV file is worked out from its header and that unusable files are
 * refused with a reason. Test files are described by a WavSpec, where a field not named keeps its
 * default; the defaults give 4000 frames of 16-bit mono lasting 0.5 s, so 8000 a second.
 * readWavInfo hands its reason back through an optional string, while AudioClip::fromWavFile
 * reports to the problem log.
 */
#include <gmock/gmock.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavInfo.h"

namespace bb {
namespace {

using test::WavSpec;
using WavHeader = test::AudioTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(WavHeader, LengthComesFromTheHeader) {
  struct Case {
    const char* what;
    WavSpec spec;
    int channels;
    int bits;
    uint64_t frames;
    float seconds;
  };
  WavSpec stereo{.channels = 2, .sampleRate = 44100, .frames = 22050};
  // RIFF chunks of odd length carry a pad byte; a reader that forgets it looks for the format one
  // byte early.
  WavSpec paddedChunkFirst{.chunkBeforeFormat = "odd"};
  WavSpec streamed{.declaredDataSize = 0xFFFFFFFF};  // size never filled in: runs to the end of the file
  WavSpec extensibleFloat{
      .format = 3, .channels = 2, .sampleRate = 48000, .bitsPerSample = 32, .frames = 12000, .extensible = true};
  // The 16000 from the fact chunk sets the length, 16000 / 8000 = 2 s, and not the 1000 given as
  // frames.
  WavSpec compressed{.format = 2, .frames = 1000, .factFrames = 16000};  // the fact chunk counts compressed frames
  const Case cases[] = {
      {"mono 16-bit", WavSpec{}, 1, 16, 4000, 0.5f},
      {"stereo 44.1 kHz", stereo, 2, 16, 22050, 0.5f},
      {"odd chunk before the format", paddedChunkFirst, 1, 16, 4000, 0.5f},
      {"streamed data size", streamed, 1, 16, 4000, 0.5f},
      {"extensible float", extensibleFloat, 2, 32, 12000, 0.25f},
      {"compressed with frame count", compressed, 1, 16, 16000, 2.f},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto info = readWavInfo(writeWav("clip.wav", c.spec), &error);
    ASSERT_TRUE(info) << c.what << ": " << error;
    EXPECT_EQ(info->channels, c.channels) << c.what;
    EXPECT_EQ(info->bitsPerSample, c.bits) << c.what;
    EXPECT_EQ(info->frames, c.frames) << c.what;
    EXPECT_FLOAT_EQ(info->lengthSeconds, c.seconds) << c.what;
  }
}

TEST_F(WavHeader, RejectsWhatIsNotAUsableWav) {
  struct Case {
    const char* what;
    std::string path;
    const char* error;
  };
  // The first 12 bytes are the RIFF header alone: the tag, the size and WAVE.
  const std::string riffOnly = test::wavBytes({.withData = false}).substr(0, 12);
  // The reasons differ by how far the reading gets, from no file at all to a format chunk with
  // zero channels.
  const Case cases[] = {
      {"missing", file("missing.wav"), "cannot open"},
      {"empty", writeFile("empty.wav", ""), "not a WAV file"},
      {"another format", writeFile("clip.ogg", "OggS" + std::string(40, '\0')), "not a WAV file"},
      {"no chunks", writeFile("riff.wav", riffOnly), "no format chunk"},
      {"no data", writeWav("nodata.wav", {.withData = false}), "no data chunk"},
      {"no channels", writeWav("zero.wav", {.channels = 0}), "invalid format"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(readWavInfo(c.path, &error)) << c.what;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.what;
  }
  EXPECT_FALSE(readWavInfo(file("missing.wav")));  // the reason is optional
}

TEST_F(WavHeader, ClipFromFileKnowsItsLengthOrIsReported) {
  // 2000 frames at the default 8000 a second make 0.25 s.
  const auto clip = AudioClip::fromWavFile("plink", writeWav("plink.wav", {.frames = 2000}));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "plink");
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  EXPECT_TRUE(problems.empty());

  EXPECT_FALSE(AudioClip::fromWavFile("boom", file("boom.wav")));
  EXPECT_THAT(problems, ElementsAre(HasSubstr("'boom'")));
}

}  // namespace
}  // namespace bb
