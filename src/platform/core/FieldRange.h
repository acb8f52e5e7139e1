#pragma once
#include <limits>

namespace bb {

// The numbers a field accepts from content, both ends included. A class
// gives one where a value outside would break the game (a pool size that
// allocates for ever, a timer an integer cannot hold); the loader then
// refuses anything outside with the file and path of the value.
struct FieldRange {
  double min = std::numeric_limits<double>::lowest();
  double max = std::numeric_limits<double>::max();

  static constexpr FieldRange atLeast(double least) { return {least, std::numeric_limits<double>::max()}; }
  bool contains(double n) const { return n >= min && n <= max; }
  bool bounded() const { return max < std::numeric_limits<double>::max(); }
};

}  // namespace bb
