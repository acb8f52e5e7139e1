#include "soundgen/dsp/Envelope.h"

#include <algorithm>
#include <cmath>

namespace bb::soundgen {

namespace {

double heldLevel(const Adsr& env, double t) {
  const double attack = std::max(env.attack, kMinAttack);
  if (t < attack) {
    // Slightly convex rise: fast off the mark but without a corner at zero.
    const double x = t / attack;
    return std::sin(x * 1.5707963267948966);
  }
  if (env.decay <= 0.0) {
    return env.sustain;
  }
  // Falls from 1 towards sustain, about 99% of the way after `decay`.
  return env.sustain + (1.0 - env.sustain) * std::exp(-4.6 * (t - attack) / env.decay);
}

}  // namespace

double Adsr::at(double t, double gate) const {
  if (t < 0.0) {
    return 0.0;
  }
  if (t < gate) {
    return heldLevel(*this, t);
  }
  const double fall = std::max(release, kMinRelease);
  if (t >= gate + fall) {
    return 0.0;
  }
  const double x = (t - gate) / fall;
  return heldLevel(*this, gate) * (1.0 - x) * (1.0 - x);
}

double percussive(double t, double attack, double decay) {
  if (t < 0.0 || t >= decay) {
    return 0.0;
  }
  attack = std::max(attack, kMinAttack);
  if (t < attack) {
    return std::sin(t / attack * 1.5707963267948966);
  }
  // exp(-6.9) is -60 dB; the (1 - x) factor lands it on exactly zero at the end.
  const double x = (t - attack) / std::max(decay - attack, 1e-6);
  return std::exp(-6.9 * x) * (1.0 - x);
}

double Sweep::at(double t) const {
  if (time <= 0.0 || t >= time) {
    return to;
  }
  const double x = std::pow(std::max(t, 0.0) / time, curve);
  return from * std::pow(to / from, x);
}

}  // namespace bb::soundgen
