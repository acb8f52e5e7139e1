#include "platform/store/ValidUtf8.h"

#include <cstdint>
#include <string_view>

namespace bb {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `at`, or 0 when the byte
// there cannot start one. Follows the table of well-formed byte sequences of
// the Unicode standard, so overlongs and surrogates are refused by the
// ranges of the second byte.
size_t sequenceLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
  const uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

bool replaceInvalidUtf8(std::string& text) {
  std::string_view view = text;
  size_t at = 0;
  size_t length = 0;
  while (at < view.size() && (length = sequenceLength(view, at)) != 0) at += length;
  if (at == view.size()) return false;

  std::string repaired(view.substr(0, at));
  while (at < view.size()) {
    length = sequenceLength(view, at);
    if (length == 0) {
      repaired += kReplacement;
      ++at;
    } else {
      repaired += view.substr(at, length);
      at += length;
    }
  }
  text = std::move(repaired);
  return true;
}

}  // namespace bb
