#pragma once
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace bb {

// std::from_chars for every number type, also where the standard library
// reads only integers (the browser build's). Floating-point text follows
// from_chars' general format exactly: an optional '-', then digits with an
// optional point and exponent, or "inf", "infinity", "nan", "nan(...)" in
// any case; no '+', no spaces, no hexadecimal. A value too large or too
// small for the type is out of range and leaves `value` alone.
namespace number_chars {

inline bool startsWithWord(const char* first, const char* last, const char* word) {
  for (; *word; ++word, ++first) {
    if (first == last || std::tolower(static_cast<unsigned char>(*first)) != *word) return false;
  }
  return true;
}

inline const char* digitsEnd(const char* first, const char* last, bool& nonZero) {
  for (; first != last && *first >= '0' && *first <= '9'; ++first) nonZero = nonZero || *first != '0';
  return first;
}

template <class T>
std::from_chars_result readFloat(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (startsWithWord(p, last, "inf")) {
    p += startsWithWord(p, last, "infinity") ? 8 : 3;
    value = negative ? -HUGE_VAL : HUGE_VAL;
    return {p, std::errc()};
  }
  if (startsWithWord(p, last, "nan")) {
    p += 3;
    const char* close = p;
    if (close != last && *close == '(') {
      for (++close; close != last && (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_');) ++close;
      if (close != last && *close == ')') p = close + 1;
    }
    value = negative ? -NAN : NAN;
    return {p, std::errc()};
  }
  bool nonZero = false;
  const char* wholeEnd = digitsEnd(p, last, nonZero);
  const char* end = wholeEnd;
  if (end != last && *end == '.') end = digitsEnd(end + 1, last, nonZero);
  if (wholeEnd == p && end - p <= 1) return {first, std::errc::invalid_argument};
  if (end != last && (*end == 'e' || *end == 'E')) {
    const char* exponent = end + 1;
    if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
    bool ignored = false;
    if (const char* exponentEnd = digitsEnd(exponent, last, ignored); exponentEnd != exponent) end = exponentEnd;
  }
  // strtod and strtof read what was checked above the same way in the "C"
  // locale, the only one the game runs in.
  const std::string text(first, end);
  T read{};
  if constexpr (std::is_same_v<T, float>) {
    read = std::strtof(text.c_str(), nullptr);
  } else {
    read = static_cast<T>(std::strtod(text.c_str(), nullptr));
  }
  if (std::isinf(read) || (read == 0 && nonZero)) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc()};
}

}  // namespace number_chars

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    return number_chars::readFloat(first, last, value);
  } else {
    return std::from_chars(first, last, value);
  }
}

}  // namespace bb
