#include "soundgen/dsp/Oscillator.h"

#include <algorithm>
#include <cmath>

#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {

namespace {

// Residual of a band-limited step at phase t (in cycles) for a phase step dt.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Residual of a band-limited corner (integrated step).
double polyBlamp(double t, double dt) {
  if (t < dt) {
    t = t / dt - 1.0;
    return -t * t * t / 3.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt + 1.0;
    return t * t * t / 3.0;
  }
  return 0.0;
}

// Wraps a phase that is at most one cycle out of [0, 1); cheaper than floor.
double wrap(double phase) {
  if (phase >= 1.0) {
    return phase - 1.0;
  }
  return phase < 0.0 ? phase + 1.0 : phase;
}

}  // namespace

void Oscillator::setPulseWidth(float width) { _width = std::clamp(static_cast<double>(width), 0.05, 0.95); }

float Oscillator::square(double dt) const {
  double y = _phase < _width ? 1.0 : -1.0;
  y += polyBlep(_phase, dt);
  y -= polyBlep(wrap(_phase - _width), dt);
  // A pulse of duty w has a mean of 2w - 1; remove it so narrow pulses do not
  // push the mix off centre.
  return static_cast<float>(y - (2.0 * _width - 1.0));
}

float Oscillator::triangle(double dt) const {
  // Rises from 0 to 1 at a quarter cycle, falls to -1 at three quarters.
  double y = _phase * 4.0;
  if (y >= 3.0) {
    y -= 4.0;
  } else if (y > 1.0) {
    y = 2.0 - y;
  }
  const double trough = wrap(_phase + 0.25);
  const double crest = wrap(_phase - 0.25);
  return static_cast<float>(y + 4.0 * dt * (polyBlamp(trough, dt) - polyBlamp(crest, dt)));
}

float Oscillator::saw(double dt) const { return static_cast<float>(2.0 * _phase - 1.0 - polyBlep(_phase, dt)); }

float Oscillator::next(double frequency) {
  constexpr double kInverseRate = 1.0 / kSampleRate;
  const double dt = std::clamp(frequency * kInverseRate, 0.0, 0.5);
  float y = 0.0f;
  switch (_wave) {
    case Wave::Sine:
      y = static_cast<float>(std::sin(2.0 * kPi * _phase));
      break;
    case Wave::Square:
      y = square(dt);
      break;
    case Wave::Triangle:
      y = triangle(dt);
      break;
    case Wave::Saw:
      y = saw(dt);
      break;
    case Wave::Noise:
      y = _noise.bipolar();
      break;
  }
  _phase = wrap(_phase + dt);
  return y;
}

}  // namespace bb::soundgen
