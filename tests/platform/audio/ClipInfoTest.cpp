/*
 * Checks that a clip's length is read from the sound itself and that unusable files are refused
 * with a reason. The tests write small Ogg files of silence into the fixture's folder, then read
 * them through readClipInfo or AudioClip::fromFile. The first hands its reason back through an
 * optional string; the second reports to the problem log, naming the clip.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipInfo.h"

namespace bb {
namespace {

using ClipFile = test::AudioTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The frame count must be exact, with no rounding up to whole blocks: 12345 frames stay 12345.
TEST_F(ClipFile, LengthComesFromTheDecoderToTheSample) {
  struct Case {
    const char* what;
    int sampleRate;
    size_t frames;
    int channels;
  };
  const Case cases[] = {
      {"mono 8 kHz", 8000, 4000, 1},
      {"stereo 44.1 kHz", 44100, 22050, 2},
      {"a length that fills no block", 22050, 12345, 1},
      {"a blip shorter than one block", 44100, 100, 2},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto info = readClipInfo(writeOgg("clip.ogg", c.sampleRate, c.frames, c.channels), &error);
    ASSERT_TRUE(info) << c.what << ": " << error;
    EXPECT_EQ(info->channels, c.channels) << c.what;
    EXPECT_EQ(info->sampleRate, c.sampleRate) << c.what;
    EXPECT_EQ(info->frames, c.frames) << c.what;
    EXPECT_FLOAT_EQ(info->lengthSeconds, static_cast<float>(c.frames) / c.sampleRate) << c.what;
  }
}

TEST_F(ClipFile, RejectsWhatIsNotAPlayableOgg) {
  std::ifstream in(writeOgg("whole.ogg", 8000, 8000), std::ios::binary);
  // The extra brackets keep this from being read as a function declaration.
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* what;
    std::string path;
    const char* error;
  };
  // The WAV bytes go under an .ogg name, so the content decides and not the extension. The cut
  // file keeps 60 bytes, too few for the complete Vorbis headers.
  const Case cases[] = {
      {"missing", file("missing.ogg"), "cannot open"},
      {"empty", writeFile("empty.ogg", ""), "not an Ogg Vorbis file"},
      {"a WAV file", writeFile("clip.ogg", "RIFF" + std::string(4, '\0') + "WAVEfmt " + std::string(40, '\0')),
       "not an Ogg Vorbis file"},
      {"cut inside its headers", writeFile("cut.ogg", whole.substr(0, 60)), "Ogg Vorbis"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(readClipInfo(c.path, &error)) << c.what;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.what;
  }
  EXPECT_FALSE(readClipInfo(file("missing.ogg")));  // the reason is optional
}

TEST_F(ClipFile, ClipFromFileKnowsItsLengthOrIsReported) {
  const auto clip = AudioClip::fromFile("plink", writeOgg("plink.ogg", 8000, 2000));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "plink");
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  EXPECT_TRUE(problems.empty());

  EXPECT_FALSE(AudioClip::fromFile("boom", file("boom.ogg")));
  EXPECT_THAT(problems, ElementsAre(HasSubstr("'boom'")));
}

}  // namespace
}  // namespace bb
