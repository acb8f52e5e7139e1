/*
 * Checks the encoder by round trip, with generated tones going through encodeOgg and back through
 * the test decoder. Length must match exactly, while samples only need to be close because Vorbis
 * is lossy. Repeatable output and rejected input are tested separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OggDecode.h"
#include "soundgen/Ogg.h"

namespace bb::soundgen {
namespace {

// A second of two tones, one per channel, at a music-like level.
Stereo tones(std::size_t frames) {
  Stereo s{Mono(frames), Mono(frames)};
  for (std::size_t i = 0; i < frames; ++i) {
    s.left[i] = 0.4f * static_cast<float>(std::sin(2 * kPi * 440.0 * static_cast<double>(i) / kSampleRate));
    s.right[i] = 0.3f * static_cast<float>(std::sin(2 * kPi * 660.0 * static_cast<double>(i) / kSampleRate));
  }
  return s;
}

TEST(Ogg, DecodesToTheSameLengthAndCloseToTheSamples) {
  // None of these lengths is a multiple of a Vorbis block size, so padding left at the end would
  // show up as extra frames.
  for (const std::size_t frames : {std::size_t{44100}, std::size_t{12345}, std::size_t{300}}) {
    SCOPED_TRACE(frames);
    const Stereo in = tones(frames);
    const std::vector<Mono> out = test::decodeOgg(encodeOgg({&in.left, &in.right}, kSampleRate, kMusicQuality));
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(out[0].size(), frames);
    ASSERT_EQ(out[1].size(), frames);
    // Lossy, but a pure tone comes back within a few hundredths.
    double error = 0;
    // Takes the worst sample rather than an average, so a short glitch can't hide in a long
    // signal.
    for (std::size_t i = 0; i < frames; ++i) error = std::max<double>(error, std::fabs(out[0][i] - in.left[i]));
    EXPECT_LT(error, 0.05);
  }
}

TEST(Ogg, SameSamplesGiveTheSameBytes) {
  const Stereo in = tones(20000);
  // Fails if anything that varies between calls, such as a random stream serial number, gets into
  // the file.
  EXPECT_EQ(encodeOgg({&in.left}, kSampleRate, kEffectQuality), encodeOgg({&in.left}, kSampleRate, kEffectQuality));
}

TEST(Ogg, RejectsMismatchedOrMissingChannels) {
  const Mono a{0.0f, 0.0f};
  const Mono b{0.0f};
  EXPECT_THROW(encodeOgg({&a, &b}, kSampleRate, kMusicQuality), std::invalid_argument);
  EXPECT_THROW(encodeOgg({}, kSampleRate, kMusicQuality), std::invalid_argument);
}

}  // namespace
}  // namespace bb::soundgen
