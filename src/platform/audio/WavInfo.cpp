/*
 * Walks the chunks of a RIFF/WAVE file by seeking from header to header, and keeps the format
 * fields, an optional stored frame count and the size of the sample data. From these it works out
 * the number of frames and then the length in seconds. Every failure leaves through one helper,
 * which fills the caller's error text, if there is one, and returns an empty result.
 */
#include "platform/audio/WavInfo.h"

#include <array>
#include <cstring>
#include <fstream>

namespace bb {
namespace {
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by 24
// would not fit.
uint32_t u32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

std::optional<WavInfo> fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};
}  // namespace

std::optional<WavInfo> readWavInfo(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, "cannot open " + path);
  in.seekg(0, std::ios::end);
  const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0);

  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return fail(error, path + " is not a WAV file");
  }

  std::optional<Format> format;
  std::optional<uint32_t> factFrames;
  std::optional<uint64_t> dataBytes;
  uint64_t offset = sizeof riff;
  // Walk the chunks until both the format and the data size are known; the
  // samples themselves are never read.
  while (offset + 8 <= fileSize && !(format && dataBytes)) {
    unsigned char header[8];
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) break;
    const uint32_t size = u32(header + 4);
    // The loop condition ensures that body is at most fileSize, so fileSize - body below cannot
    // wrap around.
    const uint64_t body = offset + 8;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      std::array<unsigned char, 40> f{};
      // At most 40 bytes are read. A longer chunk is still skipped whole, because the next offset
      // comes from size and not from the read position.
      const size_t wanted = std::min<size_t>(size, f.size());
      if (size < 16 || !in.read(reinterpret_cast<char*>(f.data()), static_cast<std::streamsize>(wanted))) {
        return fail(error, path + " has a broken format chunk");
      }
      Format fmt{u16(&f[0]), u16(&f[2]), u32(&f[4]), u32(&f[8]), u16(&f[12]), u16(&f[14])};
      // The extensible header names the real format in its sub-format GUID.
      if (fmt.tag == kFormatExtensible && wanted >= 26) fmt.tag = u16(&f[24]);
      format = fmt;
    } else if (std::memcmp(header, "fact", 4) == 0 && size >= 4) {
      unsigned char frames[4];
      if (in.read(reinterpret_cast<char*>(frames), sizeof frames)) factFrames = u32(frames);
    } else if (std::memcmp(header, "data", 4) == 0) {
      // Writers that stream often leave the size unset: the data then runs
      // to the end of the file.
      dataBytes = std::min<uint64_t>(size, fileSize - body);
    }
    // A chunk at 12 with 5 bytes of data has its body at 20, so the next one starts at 20 + 5 + 1
    // = 26.
    offset = body + size + (size & 1);  // chunks are padded to even sizes
  }

  if (!format) return fail(error, path + " has no format chunk");
  if (!dataBytes) return fail(error, path + " has no data chunk");
  // Channels, sample rate and block size must not be zero; the last two are divisors below.
  if (format->channels == 0 || format->sampleRate == 0 || format->blockAlign == 0) {
    return fail(error, path + " has an invalid format chunk");
  }

  WavInfo info;
  info.channels = format->channels;
  info.sampleRate = static_cast<int>(format->sampleRate);
  info.bitsPerSample = format->bits;
  // Uncompressed data has a fixed number of bytes per frame: 176400 bytes in blocks of 4 make
  // 44100 frames.
  if (format->tag == kFormatPcm || format->tag == kFormatFloat) {
    info.frames = *dataBytes / format->blockAlign;
  } else if (factFrames) {
    info.frames = *factFrames;
  } else if (format->byteRate > 0) {
    // Estimates from the average byte rate: 16000 bytes at 8000 bytes per second and 44100 Hz give
    // 88200 frames. The product of two 32-bit quantities fits in 64 bits.
    info.frames = *dataBytes * format->sampleRate / format->byteRate;
  } else {
    return fail(error, path + " has a compressed format without a frame count");
  }
  info.lengthSeconds = static_cast<float>(static_cast<double>(info.frames) / format->sampleRate);
  return info;
}

}  // namespace bb
