/*
 * Holds a particle's colours over its life and blends between neighbouring ones.
 */
#include "platform/render/ColorAnimator.h"

namespace bb {

ColorAnimator::ColorAnimator()
    : colorAnimation{{1, 1, 1, 1}, {1, 1, 1, 0.75f}, {1, 1, 1, 0.5f}, {1, 1, 1, 0.25f}, {1, 1, 1, 0}} {}

void ColorAnimator::setColorAnimation(const std::vector<Color>& colors) {
  colorAnimation.resize(kColorCount);
  const size_t n = std::min(colors.size(), kColorCount);
  for (size_t i = 0; i < n; ++i) colorAnimation[i] = colors[i];
}

Color ColorAnimator::evaluate(float t) const {
  if (colorAnimation.empty()) return {};
  const size_t last = colorAnimation.size() - 1;
  // With five colours, t = 0.6 gives 2.4: 40% of the way from entry 2 to entry 3.
  const float at = std::clamp(t, 0.f, 1.f) * static_cast<float>(last);
  const size_t i = std::min(static_cast<size_t>(at), last);
  // At t = 1 there is no entry i + 1 to blend with.
  if (i == last) return colorAnimation[last];
  return lerp(colorAnimation[i], colorAnimation[i + 1], at - static_cast<float>(i));
}

}  // namespace bb
