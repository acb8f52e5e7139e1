#pragma once
#include <utility>
#include <vector>

#include "platform/input/Key.h"

namespace bb {

// A named axis driven by two sets of keys, smoothed the usual way: the value
// moves toward the held direction at `sensitivity` per second, falls back to 0
// at `gravity` per second when nothing (or both directions) is held, and jumps
// to 0 first when the held direction is the opposite of the value's sign.
class KeyAxis {
 public:
  struct Tuning {
    float sensitivity;  // per second
    float gravity;      // per second
  };

  KeyAxis(std::vector<Key> negative, std::vector<Key> positive, Tuning tuning)
      : _negative(std::move(negative)), _positive(std::move(positive)), _tuning(tuning) {}

  const std::vector<Key>& negativeKeys() const { return _negative; }
  const std::vector<Key>& positiveKeys() const { return _positive; }

  // `direction` is -1, 0 or 1: what the keys ask for this frame.
  void step(int direction, float dt);
  float value() const { return _value; }
  int raw() const { return _raw; }

 private:
  std::vector<Key> _negative;
  std::vector<Key> _positive;
  Tuning _tuning;
  float _value = 0;
  int _raw = 0;
};

}  // namespace bb
