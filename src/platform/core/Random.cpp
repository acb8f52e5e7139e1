/*
 * Each draw steps a 64-bit state and scrambles its old value into 32 bits; the integer and real
 * draws build on that, so the order of calls decides every result.
 */
#include "platform/core/Random.h"

namespace bb {

void Random::reseed(uint64_t seed) {
  _state = 0;
  // The increment must be odd for the state to visit all 2^64 values.
  _inc = (seed << 1u) | 1u;
  nextU32();
  _state += 0x853c49e6748fea9bULL ^ seed;
  nextU32();
}

uint32_t Random::nextU32() {
  const uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _inc;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int32_t Random::range(int32_t minInclusive, int32_t maxExclusive) {
  // An empty range draws nothing, so the stream stays where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's method: unbiased without a division in the common case.
  uint64_t m = static_cast<uint64_t>(nextU32()) * span;
  auto low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span: for span 10 it is 6, so low parts 0 to 5 are redrawn and every result
    // stays equally likely.
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(nextU32()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(m >> 32u));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(nextU32() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace bb
