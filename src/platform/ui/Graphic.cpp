/*
 * Multiplies a graphic's colour factors; the group alpha affects only opacity and counts as 1
 * without a RectTransform.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace bb {

Color Graphic::drawColor() const {
  const RectTransform* rect = rectTransform();
  const float alpha = rect ? rect->effectiveAlpha() : 1;
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * alpha};
}

}  // namespace bb
