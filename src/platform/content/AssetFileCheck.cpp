/*
 * Loads art and sound files whole into memory and walks their containers, PNG chunk by chunk and
 * Ogg page by page, without decoding pixels or samples. Each walk stops at the first thing wrong
 * and returns it as text, or returns nothing when it reaches a proper end. The folder check runs
 * these walks over sorted file lists and adds at most one problem per file, under its path
 * relative to the content root.
 */
#include "platform/content/AssetFileCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/ClipInfo.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Larger than any texture a renderer takes.
constexpr uint32_t kMaxPngSide = 16384;

// PNG stores its numbers with the highest byte first.
uint32_t bigEndian32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// PNG's CRC-32 (ISO 3309), over a chunk's type and data.
uint32_t crc32(const unsigned char* data, size_t size) {
  // Built on the first call and then reused. Entry n is the checksum step for the single byte n;
  // the polynomial is in its bit-reversed form, which is why the shifts go right.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// `ok` tells only whether the file opened. An empty file gives ok and no bytes, and the callers'
// own checks then reject it.
std::vector<unsigned char> readBytes(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder that does not exist gives an empty list, not a problem. Directory iteration has no
// fixed order, so the sort keeps reports the same from run to run.
std::vector<fs::path> filesUnder(const fs::path& folder, const char* extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::optional<std::string> pngFileProblem(const fs::path& path) {
  bool read = false;
  const std::vector<unsigned char> bytes = readBytes(path, read);
  if (!read) return std::string("cannot be read");
  if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
    return std::string("not a PNG file");
  size_t at = sizeof kPngSignature;
  bool first = true, imageData = false;
  while (true) {
    // 12 bytes is the smallest chunk: length, type and checksum at 4 bytes each. `at` never passes
    // the end, so the subtraction cannot wrap.
    if (bytes.size() - at < 12) return "cut short at byte " + std::to_string(bytes.size()) + " (no IEND chunk)";
    const uint32_t length = bigEndian32(&bytes[at]);
    const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    // Compared with what is left rather than added to `at`, so a huge length cannot overflow. Past
    // this check the body and its checksum are both in range.
    if (length > bytes.size() - at - 12)
      return "cut short at byte " + std::to_string(bytes.size()) + " (in its " + type + " chunk)";
    const unsigned char* body = &bytes[at + 8];
    // The checksum covers type and data but not the length: for an IHDR of 13 bytes, 17 bytes
    // starting at at + 4.
    if (crc32(&bytes[at + 4], length + 4) != bigEndian32(body + length))
      return "damaged: the checksum of its " + type + " chunk at byte " + std::to_string(at) + " does not match";
    if (first) {
      if (type != "IHDR" || length != 13) return std::string("damaged: it does not start with its IHDR chunk");
      const uint32_t width = bigEndian32(body), height = bigEndian32(body + 4);
      if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide)
        return "an image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels cannot be drawn";
      first = false;
    }
    if (type == "IDAT") imageData = true;
    if (type == "IEND") return imageData ? std::nullopt : std::optional<std::string>("no image data (IDAT chunk)");
    // From the signature's end at 8, an IHDR of 13 bytes leads to 8 + 12 + 13 = 33.
    at += 12 + static_cast<size_t>(length);
  }
}

std::optional<std::string> oggFileProblem(const fs::path& path) {
  bool read = false;
  const std::vector<unsigned char> bytes = readBytes(path, read);
  if (!read) return std::string("cannot be read");
  constexpr size_t kPageHeader = 27;
  constexpr unsigned char kEndOfStream = 0x04;
  size_t at = 0;
  bool ended = false;
  while (at < bytes.size()) {
    if (bytes.size() - at < kPageHeader || std::memcmp(&bytes[at], "OggS", 4) != 0)
      return "damaged or cut short at byte " + std::to_string(at) + " (no Ogg page there)";
    // Byte 26 counts the entries of the table after the header, and the entries add up to the body
    // size. Two entries of 255 and 10 make a page of 27 + 2 + 265 = 294 bytes.
    const size_t segments = bytes[at + 26];
    if (bytes.size() - at - kPageHeader < segments) return "cut short at byte " + std::to_string(bytes.size());
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[at + kPageHeader + i];
    const size_t page = kPageHeader + segments + body;
    if (bytes.size() - at < page) return "cut short at byte " + std::to_string(bytes.size()) + " (in an Ogg page)";
    // Overwritten by each page, so only the last page's flag counts in the end. An empty file has
    // no page and is reported as cut short.
    ended = (bytes[at + 5] & kEndOfStream) != 0;
    at += page;
  }
  if (!ended) return std::string("cut short: its last Ogg page does not end the stream");
  return std::nullopt;
}

void checkArtAndSoundFiles(const fs::path& root, Problems& problems) {
  for (const fs::path& png : filesUnder(root / "art", ".png")) {
    if (auto problem = pngFileProblem(png)) problems.add(fs::relative(png, root).generic_string(), "/", *problem);
  }
  for (const fs::path& sound : filesUnder(root / "audio", ".ogg")) {
    const std::string file = fs::relative(sound, root).generic_string();
    std::string error;
    // The page walk runs only when the clip info could be read, so a sound never gets two reports.
    if (!readClipInfo(sound.string(), &error))
      problems.add(file, "/", "not a sound the game can play: " + error);
    else if (auto problem = oggFileProblem(sound))
      problems.add(file, "/", *problem);
  }
}

}  // namespace bb
