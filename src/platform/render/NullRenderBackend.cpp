#include "platform/render/NullRenderBackend.h"

#include <algorithm>

namespace bb {

Vec2 NullRenderBackend::measureText(std::string_view text, const TextStyle& style) {
  // DejaVu Sans averages a little over half an em per character, and a line
  // is about 1.17 em tall; close enough for headless layout.
  constexpr float kAdvance = 0.6f, kLine = 1.17f;
  size_t lines = 1, longest = 0, current = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    // Count UTF-8 lead bytes only.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++current);
  }
  float width = static_cast<float>(longest) * kAdvance * static_cast<float>(style.pixelSize);
  if (style.wrapWidth > 0 && width > static_cast<float>(style.wrapWidth)) {
    lines += static_cast<size_t>(width / static_cast<float>(style.wrapWidth));
    width = static_cast<float>(style.wrapWidth);
  }
  return {width, static_cast<float>(lines) * kLine * static_cast<float>(style.pixelSize)};
}

}  // namespace bb
