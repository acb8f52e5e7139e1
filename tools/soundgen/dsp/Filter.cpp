/*
 * Filters a signal sample by sample, keeping its memory between calls, so each stream needs its
 * own filter object. Setting a cutoff changes coefficients only and leaves that memory alone,
 * which allows changes mid-sound.
 */
#include "soundgen/dsp/Filter.h"

#include <algorithm>
#include <cmath>

#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {

namespace {

// The ceiling, 19845 Hz, keeps the tan() in StateVariableFilter::set short of its pole at half the
// sample rate.
double clampCutoff(double hz) { return std::clamp(hz, 10.0, 0.45 * kSampleRate); }

}  // namespace

void OnePoleLowPass::setCutoff(double hz) {
  _a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * clampCutoff(hz) / kSampleRate));
}

float OnePoleLowPass::process(float x) {
  _z += _a * (x - _z);
  return _z;
}

void OnePoleHighPass::setCutoff(double hz) { _low.setCutoff(hz); }

float OnePoleHighPass::process(float x) { return x - _low.process(x); }

void StateVariableFilter::set(double cutoffHz, double q) {
  const double g = std::tan(kPi * clampCutoff(cutoffHz) / kSampleRate);
  const double k = 1.0 / std::max(q, 0.1);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  _k = static_cast<float>(k);
  _a1 = static_cast<float>(a1);
  _a2 = static_cast<float>(g * a1);
  _a3 = static_cast<float>(g * g * a1);
}

float StateVariableFilter::process(float x) {
  const float v3 = x - _ic2;
  const float v1 = _a1 * _ic1 + _a2 * v3;
  const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
  // Both states advance only after v1 and v2 are computed from their old values.
  _ic1 = 2.0f * v1 - _ic1;
  _ic2 = 2.0f * v2 - _ic2;
  switch (_mode) {
    case Mode::LowPass:
      return v2;
    case Mode::BandPass:
      return v1;
    case Mode::HighPass:
      // High-pass is what remains of the input after the damped band and the low part are removed.
      return x - _k * v1 - v2;
  }
  return v2;
}

}  // namespace bb::soundgen
