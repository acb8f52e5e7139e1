#include "platform/render/PngHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace bb {
namespace {
constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

std::optional<PngSize> readPngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Signature, then the IHDR chunk: length, type, width, height.
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (std::memcmp(head.data(), kSignature.data(), kSignature.size()) != 0) return std::nullopt;
  if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  const uint32_t width = bigEndian32(head.data() + 16);
  const uint32_t height = bigEndian32(head.data() + 20);
  // The format allows up to 2^31 - 1; anything near that is a corrupt file.
  constexpr uint32_t kLargest = 1u << 16;
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
  return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace bb
