/*
 * Adds up decaying sine partials in one buffer, without scaling the sum, so the caller's
 * amplitudes decide how loud the result gets.
 */
#include "soundgen/synth/Modal.h"

#include <cmath>

#include "soundgen/dsp/Envelope.h"

namespace bb::soundgen {

Mono renderModes(const std::vector<Mode>& modes, double seconds, double pitchBend, double bendTime) {
  Mono out(samplesFor(seconds), 0.0f);
  for (const Mode& mode : modes) {
    if (mode.frequency >= 0.45 * kSampleRate) {
      continue;  // above what the file can hold; it would only alias
    }
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double bend = 1.0 + pitchBend * std::exp(-t / bendTime);
      // Phase is accumulated rather than computed from t because the bend changes the frequency at
      // every sample.
      phase += mode.frequency * bend / kSampleRate;
      phase -= std::floor(phase);
      const double level = percussive(t, 0.0005, mode.decay);
      out[i] += static_cast<float>(std::sin(2.0 * kPi * phase) * level) * mode.amplitude;
    }
  }
  return out;
}

}  // namespace bb::soundgen
