#include "soundgen/Master.h"

#include <cmath>

#include "soundgen/dsp/Filter.h"
#include "soundgen/dsp/Limiter.h"

namespace bb::soundgen {

namespace {

// Edge fades: short enough at the start to keep the attack, long enough at
// the end that a cut tail never clicks.
constexpr double kFadeIn = 0.001;
constexpr double kFadeOut = 0.012;
// Music peaks are held to this far above its RMS level: drum hits lose a
// few dB of their tip and the tune gains that much in loudness.
constexpr double kMusicCrestDb = 12.0;

void subtractMean(Mono& signal) {
  const auto mean = static_cast<float>(meanOf(signal));
  for (float& s : signal) {
    s -= mean;
  }
}

}  // namespace

Mono masterEffect(Mono signal) {
  // A 15 Hz high-pass takes out any DC the recipe left (thumps, asymmetric
  // waves) without softening the low end that can be heard.
  OnePoleHighPass dcBlock(15.0);
  for (float& s : signal) {
    s = dcBlock.process(s);
  }
  fadeEdges(signal, kFadeIn, kFadeOut);
  normalisePeak(signal, kEffectPeakDb);
  return signal;
}

Stereo masterMusic(Stereo signal) {
  subtractMean(signal.left);
  subtractMean(signal.right);
  const double rms =
      std::sqrt(0.5 * (rmsOf(signal.left) * rmsOf(signal.left) + rmsOf(signal.right) * rmsOf(signal.right)));
  limitLoop(signal, static_cast<float>(rms * dbToGain(kMusicCrestDb)));
  normalisePeak(signal, kMusicPeakDb);
  return signal;
}

Mono toMono(const Stereo& signal) {
  Mono out(signal.left.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = 0.5f * (signal.left[i] + signal.right[i]);
  }
  return out;
}

}  // namespace bb::soundgen
