#pragma once

#include <cstdint>

namespace bb::soundgen {

// A tiny splitmix64 generator. The standard distributions are not guaranteed to
// give the same numbers on every library, and the build must write identical
// files everywhere, so noise comes from here with fixed seeds.
class Random {
 public:
  explicit Random(std::uint64_t seed) : _state(seed) {}

  std::uint64_t nextU64() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  float unit() { return static_cast<float>(nextU64() >> 40) * (1.0f / 16777216.0f); }

  // Uniform in [-1, 1).
  float bipolar() { return unit() * 2.0f - 1.0f; }

 private:
  std::uint64_t _state;
};

// Mixes a few integers into one seed, so that every note of every part gets
// its own but repeatable noise.
constexpr std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b) {
  std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
  h ^= h >> 29;
  return h * 0xBF58476D1CE4E5B9ull;
}

}  // namespace bb::soundgen
