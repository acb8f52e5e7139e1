#pragma once

#include <string>
#include <string_view>

namespace bb::soundgen::scores {

// Pattern text repeated end to end, for grooves that run for several bars
// before a fill: repeat(groove, 7) + fill.
inline std::string repeat(std::string_view bars, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out.append(bars).append(" | ");
  }
  return out;
}

}  // namespace bb::soundgen::scores
