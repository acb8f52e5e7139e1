/*
 * Turns a label's settings into a pixel-based TextStyle and draws the text through the render
 * backend. draw() works out the output box and scale, takes either the plain font size or the one
 * fittedSize() finds, and builds the style from that. fittedSize() measures with the same style(),
 * so measuring and drawing agree on pixel size and wrapping. Its result is reused until _revision,
 * the scale or the box changes.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/render/RenderBackend.h"
#include "platform/ui/RectTransform.h"

namespace bb {
namespace {

// Alignment lists its nine values row by row, three to a row, so the remainder is the column:
// MiddleRight is 5, and 5 % 3 = 2 gives Right, while 5 / 3 = 1 gives Middle in vertical().
// Reordering the enum breaks both.
TextAlign horizontal(Text::Alignment a) {
  switch (static_cast<int>(a) % 3) {
    case 0:
      return TextAlign::Left;
    case 1:
      return TextAlign::Center;
    default:
      return TextAlign::Right;
  }
}

TextVerticalAlign vertical(Text::Alignment a) {
  switch (static_cast<int>(a) / 3) {
    case 0:
      return TextVerticalAlign::Top;
    case 1:
      return TextVerticalAlign::Middle;
    default:
      return TextVerticalAlign::Bottom;
  }
}

}  // namespace

void Text::setText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  ++_revision;
}

TextStyle Text::style(float pixelsPerUnit, float boxWidth, int size) const {
  TextStyle s;
  s.face = _font;
  s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
  s.align = horizontal(_alignment);
  s.verticalAlign = vertical(_alignment);
  // 0 means no wrapping, so a wrapped box under one pixel wide is raised to 1 instead of switching
  // wrapping off.
  s.wrapWidth = _wrap ? std::max(1, static_cast<int>(boxWidth)) : 0;
  if (_outline) {
    s.outlinePixels = std::max(1, static_cast<int>(std::lround(_outlineDistance * pixelsPerUnit)));
    s.outlineColor = _outlineColor;
  }
  if (_shadow) {
    // Canvas y points up and output y down, hence the sign: (1, -1) at 2 pixels per unit becomes
    // (2, 2).
    s.shadowOffset = {_shadowDistance.x * pixelsPerUnit, -_shadowDistance.y * pixelsPerUnit};
    s.shadowColor = _shadowColor;
  }
  return s;
}

int Text::fittedSize(RenderBackend& backend, Rect box, float pixelsPerUnit) {
  if (_fit.revision == _revision && _fit.boxW == box.w && _fit.boxH == box.h && _fit.pixelsPerUnit == pixelsPerUnit) {
    return _fit.size;
  }
  // The largest size from minSize to fontSize whose text fits; half a pixel
  // of slack absorbs rounding in the measurement.
  auto fits = [&](int size) {
    const Vec2 m = backend.measureText(_text, style(pixelsPerUnit, box.w, size));
    return m.x <= box.w + 0.5f && m.y <= box.h + 0.5f;
  };
  // Binary search: from 10 to 14 it tries 12, then 13 if that fits; if 13 fails, 12 is the answer.
  // When nothing fits, best stays at the lower bound and the text overflows.
  int lo = std::min(_minSize, _fontSize), hi = _fontSize, best = lo;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  _fit = {_revision, box.w, box.h, pixelsPerUnit, best};
  return best;
}

void Text::draw(RenderBackend& backend, const UiDrawContext& context) {
  const RectTransform* rect = rectTransform();
  if (!rect || _text.empty()) return;
  const Color color = drawColor();
  if (color.a <= 0) return;
  const Rect box = context.toOutput(rect->screenRect());
  const float pixelsPerUnit = rect->canvasScaleFactor() * rect->lossyScale().y * context.outputScale.y;
  const int size = _bestFit ? fittedSize(backend, box, pixelsPerUnit) : _fontSize;
  TextStyle s = style(pixelsPerUnit, box.w, size);
  const float alpha = rect->effectiveAlpha();
  s.color = color;
  s.outlineColor.a *= alpha;
  s.shadowColor.a *= alpha;
  backend.drawText(_text, s, box);
}

}  // namespace bb
