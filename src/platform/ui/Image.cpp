/*
 * Draws a UI image into its laid-out rectangle, converted to output pixels. draw() drops the cases
 * with nothing to show, fills a plain rectangle when there is no sprite, and otherwise passes
 * destination and colour to one helper per type. The helpers use the sprite and the RectTransform
 * without checking them, so they must be reached only through draw().
 */
#include "platform/ui/Image.h"

#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bb {

void Image::draw(RenderBackend& backend, const UiDrawContext& context) {
  const RectTransform* rect = rectTransform();
  if (!rect) return;
  const Color color = drawColor();
  if (color.a <= 0) return;
  const Rect dest = context.toOutput(rect->screenRect());
  if (dest.w <= 0 || dest.h <= 0) return;
  if (!_sprite) {
    backend.fillRect(dest, color);
    return;
  }
  switch (_type) {
    case Type::Simple:
      drawSimple(backend, dest, color);
      break;
    case Type::Sliced:
      drawSliced(backend, context, dest, color);
      break;
    case Type::Filled:
      drawFilled(backend, dest, color);
      break;
  }
}

void Image::drawSimple(RenderBackend& backend, Rect dest, Color color) const {
  if (_preserveAspect && _sprite->pixelHeight() > 0 && dest.h > 0) {
    const float spriteAspect = static_cast<float>(_sprite->pixelWidth()) / static_cast<float>(_sprite->pixelHeight());
    const Vec2 pivot = rectTransform()->pivot();
    // A sprite wider than the box keeps the full width and loses height: 200x100 in a 100x100 box
    // gives h = 50, and a pivot y of 0.5 moves it down by 25.
    if (spriteAspect > dest.w / dest.h) {
      const float h = dest.w / spriteAspect;
      dest.y += (dest.h - h) * (1 - pivot.y);  // the pivot's y counts from the bottom
      dest.h = h;
    } else {
      const float w = dest.h * spriteAspect;
      dest.x += (dest.w - w) * pivot.x;
      dest.w = w;
    }
  }
  QuadDraw quad;
  quad.texture = backend.texture(*_sprite);
  quad.dest = dest;
  quad.color = color;
  backend.drawQuad(quad);
}

void Image::drawSliced(RenderBackend& backend, const UiDrawContext& context, Rect dest, Color color) const {
  if (!_sprite->border().any()) {
    drawSimple(backend, dest, color);
    return;
  }
  // Border pixels become canvas units by the sprite's density against the
  // canvas' reference density, then output pixels by the element's scale.
  const RectTransform* rect = rectTransform();
  const Canvas* canvas = rect->rootCanvas();
  const float referencePpu = canvas ? canvas->referencePixelsPerUnit() : 100;
  // A sprite with no positive density takes the reference density, which makes the ratio below 1.
  const float spritePpu = _sprite->pixelsPerUnit() > 0 ? _sprite->pixelsPerUnit() : referencePpu;
  // With reference 100, sprite density 200, canvas scale 2 and the other scales 1, a border pixel
  // takes 100 / 200 * 2 = 1 output pixel.
  const float borderScale =
      referencePpu / spritePpu * rect->canvasScaleFactor() * rect->lossyScale().y * context.outputScale.y;
  backend.drawNineSlice(*_sprite, dest, color, borderScale);
}

void Image::drawFilled(RenderBackend& backend, Rect dest, Color color) const {
  if (_fillAmount <= 0) return;
  const float pw = static_cast<float>(_sprite->pixelWidth()), ph = static_cast<float>(_sprite->pixelHeight());
  const float keep = _fillAmount, cut = 1 - _fillAmount;
  Rect source{0, 0, pw, ph};
  const bool fromEnd = _fillOrigin == FillOrigin::End;
  // Destination and source are cut by the same fraction, so the visible part is not squashed. For
  // 0.25 from End, a 200 wide destination moves by 150 and keeps 50, while a 64 pixel wide sprite
  // is read from 48 for 16.
  if (_fillMethod == FillMethod::Horizontal) {
    if (fromEnd) {
      // The shift is a share of the full width, so it has to happen before the width is cut.
      dest.x += dest.w * cut;
      source.x = pw * cut;
    }
    dest.w *= keep;
    source.w = pw * keep;
  } else {
    // Screen and texture rows both run top to bottom; Start is the bottom.
    if (!fromEnd) {
      dest.y += dest.h * cut;
      source.y = ph * cut;
    }
    dest.h *= keep;
    source.h = ph * keep;
  }
  QuadDraw quad;
  quad.texture = backend.texture(*_sprite);
  quad.source = source;
  quad.dest = dest;
  quad.color = color;
  backend.drawQuad(quad);
}

std::optional<std::string> Image::shownSprite() const {
  if (!_sprite) return std::nullopt;
  return _sprite->name();
}

}  // namespace bb
