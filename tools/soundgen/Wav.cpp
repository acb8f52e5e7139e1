/*
 * Builds a 16-bit PCM WAV file in memory, a 44-byte header followed by the samples, and writes it
 * out in one go. Both writeWav overloads go through encodeWav, which takes mono as one channel and
 * stereo as two.
 */
#include "soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bb::soundgen {

namespace {

constexpr int kBitsPerSample = 16;

// Appends to a vector it only refers to, so that vector must outlive the writer.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& bytes) : _bytes(bytes) {}
  void text(std::string_view fourCc) {
    for (char c : fourCc) {
      _bytes.push_back(static_cast<std::uint8_t>(c));
    }
  }
  // WAV is little-endian whatever the machine is.
  void u16(std::uint16_t v) {
    _bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    _bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    // Low half first: 0x12345678 comes out as 78 56 34 12.
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
  }

 private:
  std::vector<std::uint8_t>& _bytes;
};

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace

std::int16_t toPcm16(float sample) {
  // Without the clamp, a sample beyond full scale would not fit in 16 bits. Scaling by 32767 keeps
  // both signs symmetric: 1 gives 32767, -1 gives -32767 and 0.5 gives 16384.
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<std::uint8_t> encodeWav(const std::vector<const Mono*>& channels, int sampleRate) {
  if (channels.empty()) {
    throw std::invalid_argument("a WAV file needs at least one channel");
  }
  const std::size_t frames = channels.front()->size();
  for (const Mono* channel : channels) {
    if (channel->size() != frames) {
      throw std::invalid_argument("WAV channels differ in length");
    }
  }
  const auto channelCount = static_cast<std::uint16_t>(channels.size());
  // Bytes per frame over all channels: stereo gives 2 * 16 / 8 = 4.
  const std::uint16_t blockAlign = channelCount * kBitsPerSample / 8;
  const auto dataBytes = static_cast<std::uint32_t>(frames * blockAlign);

  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  ByteWriter out(bytes);
  out.text("RIFF");
  // The RIFF size leaves out its own tag and size field, so 36 of the 44 header bytes count.
  out.u32(36 + dataBytes);
  out.text("WAVE");
  out.text("fmt ");
  // Length of the format fields that follow, up to the "data" tag: 2 + 2 + 4 + 4 + 2 + 2.
  out.u32(16);
  out.u16(1);  // integer PCM
  out.u16(channelCount);
  out.u32(static_cast<std::uint32_t>(sampleRate));
  out.u32(static_cast<std::uint32_t>(sampleRate) * blockAlign);
  out.u16(blockAlign);
  out.u16(kBitsPerSample);
  out.text("data");
  out.u32(dataBytes);
  // Samples are interleaved, so the frame loop is the outer one: left 0, right 0, left 1, right 1.
  for (std::size_t i = 0; i < frames; ++i) {
    for (const Mono* channel : channels) {
      out.u16(static_cast<std::uint16_t>(toPcm16((*channel)[i])));
    }
  }
  return bytes;
}

void writeWav(const std::filesystem::path& path, const Mono& signal) {
  writeFile(path, encodeWav({&signal}, kSampleRate));
}

void writeWav(const std::filesystem::path& path, const Stereo& signal) {
  writeFile(path, encodeWav({&signal.left, &signal.right}, kSampleRate));
}

}  // namespace bb::soundgen
