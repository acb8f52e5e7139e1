#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "soundgen/dsp/Filter.h"

namespace bb::soundgen {

// Fixed delay line of whole samples.
class DelayLine {
 public:
  explicit DelayLine(std::size_t samples) : _buffer(samples < 1 ? 1 : samples, 0.0f) {}
  float read() const { return _buffer[_index]; }
  void write(float x) {
    _buffer[_index] = x;
    if (++_index == _buffer.size()) {
      _index = 0;
    }
  }

 private:
  std::vector<float> _buffer;
  std::size_t _index = 0;
};

// Ping-pong echo: the repeats bounce left, right, left... and get darker each
// time, like a tape echo.
class Echo {
 public:
  Echo(double delaySeconds, float feedback, double dampingHz);
  // Mono in, the wet echoes out.
  void process(float in, float& outLeft, float& outRight);

 private:
  DelayLine _left;
  DelayLine _right;
  OnePoleLowPass _damping;
  float _feedback;
};

// A small Schroeder-Moorer reverb (parallel damped combs into series
// all-passes), with slightly different tunings per side for width.
class Reverb {
 public:
  // size in (0, 1]: 0.3 is a small room, 0.9 a hall. damping in [0, 1].
  Reverb(double size, float damping);
  // Mono in, the wet reverb out.
  void process(float in, float& outLeft, float& outRight);

 private:
  struct Comb {
    explicit Comb(std::size_t samples) : line(samples) {}
    DelayLine line;
    float store = 0.0f;
  };
  struct Channel {
    std::vector<Comb> combs;
    std::vector<DelayLine> allPasses;
  };

  float processChannel(Channel& channel, float in) const;

  std::array<Channel, 2> _channels;
  float _feedback;
  float _damping;
};

}  // namespace bb::soundgen
