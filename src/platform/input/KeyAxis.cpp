#include "platform/input/KeyAxis.h"

#include <algorithm>

namespace bb {
namespace {
float moveTowards(float current, float target, float maxStep) {
  if (current < target) return std::min(current + maxStep, target);
  return std::max(current - maxStep, target);
}
}  // namespace

void KeyAxis::step(int direction, float dt) {
  _raw = direction;
  if (direction == 0) {
    _value = moveTowards(_value, 0, _tuning.gravity * dt);
    return;
  }
  const float target = static_cast<float>(direction);
  // Reversing starts from rest instead of sliding back through the middle.
  if (_value * target < 0) _value = 0;
  _value = moveTowards(_value, target, _tuning.sensitivity * dt);
}

}  // namespace bb
