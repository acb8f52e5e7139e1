#include "soundgen/dsp/Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace bb::soundgen {

namespace {

// The gain reaches its target this far ahead of a peak...
constexpr double kLookAheadSeconds = 0.002;
// ...and recovers over about this long afterwards.
constexpr double kReleaseSeconds = 0.08;

}  // namespace

void limitLoop(Stereo& signal, float threshold) {
  const std::size_t n = signal.left.size();
  const std::size_t window = std::max<std::size_t>(samplesFor(kLookAheadSeconds), 1);
  if (n <= window || threshold <= 0.0f) {
    return;
  }
  // The gain each sample needs on its own.
  std::vector<float> needed(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float peak = std::max(std::fabs(signal.left[i]), std::fabs(signal.right[i]));
    needed[i] = peak > threshold ? threshold / peak : 1.0f;
  }
  // Look ahead: the lowest gain needed over the next `window` samples
  // (a sliding minimum kept in a monotonic queue).
  std::vector<float> ahead(n);
  std::deque<std::size_t> queue;
  for (std::size_t j = n + window; j-- > 0;) {
    const float g = needed[j % n];
    while (!queue.empty() && needed[queue.back() % n] >= g) {
      queue.pop_back();
    }
    queue.push_back(j);
    while (queue.front() > j + window) {
      queue.pop_front();
    }
    if (j < n) {
      ahead[j] = needed[queue.front() % n];
    }
  }
  // Fall at once, recover slowly. Two laps so the state at the start of the
  // loop is the one it has at the end.
  const auto recover = static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * kSampleRate)));
  std::vector<float> gain(n);
  float g = 1.0f;
  for (int lap = 0; lap < 2; ++lap) {
    for (std::size_t i = 0; i < n; ++i) {
      g = std::min(ahead[i], g + (1.0f - g) * recover);
      gain[i] = g;
    }
  }
  // Average over the look-ahead window: every sample of the window already
  // holds a gain low enough for the peak at its end, so the average is too,
  // and the gain changes smoothly instead of stepping.
  double sum = 0.0;
  for (std::size_t k = n - window; k < n; ++k) {
    sum += gain[k];
  }
  for (std::size_t i = 0; i < n; ++i) {
    sum += gain[i] - gain[(i + n - window) % n];
    const auto smooth = static_cast<float>(sum / static_cast<double>(window));
    signal.left[i] *= smooth;
    signal.right[i] *= smooth;
  }
}

}  // namespace bb::soundgen
