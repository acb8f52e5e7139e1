#pragma once
#include <string>

namespace bb {

// Replaces every byte that does not belong to a well-formed UTF-8 sequence
// (stray continuation bytes, cut-off sequences, overlong forms, surrogates,
// code points past U+10FFFF) by U+FFFD. Returns whether anything was replaced.
// The store only hands out valid text, so a flipped bit on disk shows up as
// one odd character instead of breaking every JSON writer downstream.
bool replaceInvalidUtf8(std::string& text);

}  // namespace bb
