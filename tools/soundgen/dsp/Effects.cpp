/*
 * Turns a mono stream into wet stereo, one sample per call, with no dry signal mixed into either
 * output. Everything heard comes from delay lines whose read gives the oldest sample and whose
 * write replaces it and moves on. So each line is read once, then written once, and samples must
 * arrive in order.
 */
#include "soundgen/dsp/Effects.h"

#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {

Echo::Echo(double delaySeconds, float feedback, double dampingHz)
    : _left(samplesFor(delaySeconds)), _right(samplesFor(delaySeconds)), _damping(dampingHz), _feedback(feedback) {}

void Echo::process(float in, float& outLeft, float& outRight) {
  const float fromLeft = _left.read();
  const float fromRight = _right.read();
  // Only the left line takes the input; the right is fed by the left. With feedback 0.5, damping
  // aside, an impulse returns as left 1, right 1, left 0.5, right 0.5.
  _left.write(in + _damping.process(fromRight) * _feedback);
  _right.write(fromLeft);
  outLeft = fromLeft;
  outRight = fromRight;
}

namespace {

// Classic tunings in samples at 44.1 kHz; mutually prime-ish so the echoes
// do not pile up into a metallic ring.
constexpr std::array<std::size_t, 8> kCombTunings{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPassTunings{556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr float kAllPassFeedback = 0.5f;
constexpr float kInputGain = 0.03f;

}  // namespace

// Size 1 gives a feedback of 0.98, still below 1, so the combs die away.
Reverb::Reverb(double size, float damping) : _feedback(static_cast<float>(0.7 + 0.28 * size)), _damping(damping) {
  // Shorter lines for smaller rooms so the first reflections come sooner.
  const double scale = 0.5 + 0.5 * size;
  for (std::size_t side = 0; side < 2; ++side) {
    const std::size_t spread = side * kStereoSpread;
    for (std::size_t t : kCombTunings) {
      // At size 0.5 the scale is 0.75, so the first comb holds 837 samples on the left and 854 on
      // the right.
      _channels[side].combs.emplace_back(static_cast<std::size_t>(static_cast<double>(t + spread) * scale));
    }
    for (std::size_t t : kAllPassTunings) {
      _channels[side].allPasses.emplace_back(t + spread);
    }
  }
}

float Reverb::processChannel(Channel& channel, float in) const {
  float out = 0.0f;
  for (Comb& comb : channel.combs) {
    const float y = comb.line.read();
    comb.store = y * (1.0f - _damping) + comb.store * _damping;
    comb.line.write(in + comb.store * _feedback);
    out += y;
  }
  for (DelayLine& line : channel.allPasses) {
    const float buffered = line.read();
    line.write(out + buffered * kAllPassFeedback);
    // Comes after the write, which still needs the stage's input in out.
    out = buffered - out;
  }
  return out;
}

void Reverb::process(float in, float& outLeft, float& outRight) {
  const float x = in * kInputGain;
  outLeft = processChannel(_channels[0], x);
  outRight = processChannel(_channels[1], x);
}

}  // namespace bb::soundgen
