#pragma once
#include <optional>
#include <string>

namespace bb {

struct PngSize {
  int width = 0;
  int height = 0;
};

// Width and height from a PNG's IHDR chunk (the first 24 bytes), without
// decoding the image; empty when the file cannot be read or is not a PNG.
std::optional<PngSize> readPngSize(const std::string& path);

}  // namespace bb
