/*
 * Checks the conversion of float samples to 16-bit PCM and the WAV bytes built from them. The
 * helpers assemble little-endian values byte by byte, so the header and samples are checked at
 * fixed offsets whatever the byte order of the machine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "soundgen/Wav.h"

namespace bb::soundgen {
namespace {

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is widened to unsigned first; as a promoted int, a value of 128 or more shifted
  // by 24 would reach the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::int16_t sampleAt(const std::vector<std::uint8_t>& b, std::size_t index) {
  // Samples follow the 44-byte header, and the index counts across both channels.
  return static_cast<std::int16_t>(u16At(b, 44 + 2 * index));
}
std::string tagAt(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

TEST(Wav, ConvertsRoundsAndClampsSamples) {
  struct Case {
    float in;
    std::int16_t out;
  };
  // The scale is 32767 in both directions. Halves round away from zero: 0.5 gives 16383.5 and
  // becomes 16384, and 1/65534 gives 0.5 and becomes 1.
  for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 32767}, Case{-1.0f, -32767}, Case{1.7f, 32767}, Case{-3.0f, -32767},
                        Case{0.5f, 16384}, Case{-0.25f, -8192}, Case{1.0f / 65534.0f, 1}}) {
    EXPECT_EQ(toPcm16(c.in), c.out) << c.in;
  }
}

TEST(Wav, WritesCanonicalStereoHeaderAndInterleavesChannels) {
  const Mono left{0.0f, 0.5f, -1.0f};
  const Mono right{1.0f, -0.5f, 0.25f};
  const auto bytes = encodeWav({&left, &right}, 44100);

  ASSERT_EQ(bytes.size(), 44u + 3 * 2 * 2);
  EXPECT_EQ(tagAt(bytes, 0), "RIFF");
  // The RIFF size leaves out its own tag and size field: 56 - 8 = 48.
  EXPECT_EQ(u32At(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(tagAt(bytes, 8), "WAVE");
  EXPECT_EQ(tagAt(bytes, 12), "fmt ");
  EXPECT_EQ(u32At(bytes, 16), 16u);
  EXPECT_EQ(u16At(bytes, 20), 1);       // PCM
  EXPECT_EQ(u16At(bytes, 22), 2);       // channels
  EXPECT_EQ(u32At(bytes, 24), 44100u);  // sample rate
  EXPECT_EQ(u32At(bytes, 28), 44100u * 4);
  EXPECT_EQ(u16At(bytes, 32), 4);   // block align
  EXPECT_EQ(u16At(bytes, 34), 16);  // bits
  EXPECT_EQ(tagAt(bytes, 36), "data");
  EXPECT_EQ(u32At(bytes, 40), 12u);

  // Left and right alternate frame by frame, starting with 0 and 1.0.
  const std::int16_t expected[] = {0, 32767, 16384, -16384, -32767, 8192};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(sampleAt(bytes, i), expected[i]) << i;
  }
}

TEST(Wav, RejectsMismatchedOrMissingChannels) {
  const Mono a{0.0f, 0.0f};
  const Mono b{0.0f};
  EXPECT_THROW(encodeWav({&a, &b}, 44100), std::invalid_argument);
  EXPECT_THROW(encodeWav({}, 44100), std::invalid_argument);
}

}  // namespace
}  // namespace bb::soundgen
