/*
 * Measures, mixes, fades and scales whole sample buffers in place. The normalise functions measure
 * the peak first and then apply one gain, so a fade or mix done afterwards can move the peak off
 * its target.
 */
#include "soundgen/dsp/Signal.h"

#include <algorithm>
#include <cmath>

namespace bb::soundgen {

std::size_t samplesFor(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// The floor keeps log10 away from zero: silence reads as -240 dB.
double gainToDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

void mixInto(Mono& dst, const Mono& src, std::size_t offset, float gain) {
  // Adding 50 samples at offset 80 to a buffer of 100 grows it to 130; any gap before the offset
  // is filled with silence.
  if (dst.size() < offset + src.size()) {
    dst.resize(offset + src.size(), 0.0f);
  }
  for (std::size_t i = 0; i < src.size(); ++i) {
    dst[offset + i] += src[i] * gain;
  }
}

float peakOf(const Mono& signal) {
  float peak = 0.0f;
  for (float s : signal) {
    peak = std::max(peak, std::fabs(s));
  }
  return peak;
}

float peakOf(const Stereo& signal) { return std::max(peakOf(signal.left), peakOf(signal.right)); }

double rmsOf(const Mono& signal) {
  if (signal.empty()) {
    return 0.0;
  }
  double sum = 0.0;
  for (float s : signal) {
    // Squares are summed in double so that long signals do not lose small samples to float
    // rounding.
    sum += static_cast<double>(s) * s;
  }
  return std::sqrt(sum / static_cast<double>(signal.size()));
}

double meanOf(const Mono& signal) {
  if (signal.empty()) {
    return 0.0;
  }
  double sum = 0.0;
  for (float s : signal) {
    sum += s;
  }
  return sum / static_cast<double>(signal.size());
}

void fadeEdges(Mono& signal, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t n = signal.size();
  // Each fade is capped at the signal's length. On a short sound the two may overlap, and their
  // factors then multiply.
  const std::size_t in = std::min(samplesFor(fadeInSeconds), n);
  const std::size_t out = std::min(samplesFor(fadeOutSeconds), n);
  for (std::size_t i = 0; i < in; ++i) {
    // Over four samples the factors are 0, 0.146, 0.5 and 0.854. A zero-length fade skips the
    // loop, so nothing is divided by zero.
    signal[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / in));
  }
  for (std::size_t i = 0; i < out; ++i) {
    // i counts back from the last sample, which must land on exactly zero.
    signal[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / out));
  }
}

namespace {

void scale(Mono& signal, float gain) {
  for (float& s : signal) {
    s *= gain;
  }
}

}  // namespace

void normalisePeak(Mono& signal, double peakDb) {
  const float peak = peakOf(signal);
  if (peak > 0.0f) {
    scale(signal, static_cast<float>(dbToGain(peakDb) / peak));
  }
}

void normalisePeak(Stereo& signal, double peakDb) {
  const float peak = peakOf(signal);
  if (peak > 0.0f) {
    // One gain from the louder side serves both, which preserves the stereo balance.
    const auto gain = static_cast<float>(dbToGain(peakDb) / peak);
    scale(signal.left, gain);
    scale(signal.right, gain);
  }
}

}  // namespace bb::soundgen
