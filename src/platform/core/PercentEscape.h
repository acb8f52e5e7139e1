#pragma once
#include <string>
#include <string_view>

namespace bb {

// `text` with every byte that `kept` refuses written as %XX (two upper-case
// hex digits). As long as `kept` refuses '%', two texts never give one result.
template <typename Kept>
std::string percentEscaped(std::string_view text, Kept kept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (kept(c)) {
      escaped += ch;
    } else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 0xF];
    }
  }
  return escaped;
}

}  // namespace bb
