#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bb {

// The colour set of a LegacyEmitter's particles on the same object: five
// colours spread evenly over a particle's life, interpolated between, and a
// size growth. With two animators on one object the emitter alternates its
// particles between them.
//
// Properties:
//   colorAnimation  Color[5]  white fading to transparent
//   sizeGrow        float     0      relative growth per second: a particle's
//                                    size is its start size x (1 + sizeGrow x age)
class ColorAnimator : public Component {
 public:
  static constexpr size_t kColorCount = 5;

  ColorAnimator();

  // Always kColorCount entries.
  std::vector<Color> colorAnimation;

  // Copies entry by entry, as many as `colors` has (at most kColorCount);
  // the rest keep their colours.
  void setColorAnimation(const std::vector<Color>& colors);
  float sizeGrow() const { return _sizeGrow; }
  void setSizeGrow(float grow) { _sizeGrow = grow; }

  // The colour at `t` (0 birth .. 1 death).
  Color evaluate(float t) const;

 private:
  float _sizeGrow = 0;
};

}  // namespace bb
