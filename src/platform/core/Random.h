#pragma once
#include <cstdint>

namespace bb {

// A small seeded generator (PCG32). The game draws gameplay randomness
// (pickups, bomb kinds, fall speeds, headers) from one stream and cosmetic
// randomness (particles, shake) from another, so a replay stays exact.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);

  uint32_t nextU32();
  // Uniform integer, minInclusive <= r < maxExclusive (min when the range is empty).
  int32_t range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform real with both ends included.
  float range(float minInclusive, float maxInclusive);
  // Uniform real in [0, 1], both ends included.
  float value();

 private:
  uint64_t _state = 0;
  uint64_t _inc = 0;
};

}  // namespace bb
