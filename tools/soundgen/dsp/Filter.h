#pragma once

namespace bb::soundgen {

// One-pole low-pass (6 dB/octave): gentle smoothing and tone darkening.
class OnePoleLowPass {
 public:
  explicit OnePoleLowPass(double cutoffHz = 20000.0) { setCutoff(cutoffHz); }
  void setCutoff(double hz);
  float process(float x);

 private:
  float _a = 1.0f;
  float _z = 0.0f;
};

// One-pole high-pass: removes rumble and DC.
class OnePoleHighPass {
 public:
  explicit OnePoleHighPass(double cutoffHz = 20.0) { setCutoff(cutoffHz); }
  void setCutoff(double hz);
  float process(float x);

 private:
  OnePoleLowPass _low;
};

// Trapezoidal state-variable filter (12 dB/octave). It stays stable while
// the cutoff moves, which the filter envelopes rely on.
class StateVariableFilter {
 public:
  enum class Mode { LowPass, BandPass, HighPass };

  explicit StateVariableFilter(Mode mode = Mode::LowPass) : _mode(mode) {}
  // q = 0.707 is flat; higher values ring at the cutoff.
  void set(double cutoffHz, double q);
  float process(float x);

 private:
  Mode _mode;
  float _k = 1.414f;
  float _a1 = 0.0f;
  float _a2 = 0.0f;
  float _a3 = 0.0f;
  float _ic1 = 0.0f;
  float _ic2 = 0.0f;
};

}  // namespace bb::soundgen
