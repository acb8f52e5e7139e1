/*
 * Moves one digit through a cycle of rest, rise and fade, driven by the alpha of its colour. reset
 * starts a cycle, onFrame advances it and parks the digit once alpha runs out, and isFree reads
 * the position to tell whether it can be reused.
 */
#include "bonuses/FloatingNumber.h"

#include "platform/render/SpriteRenderer.h"

namespace bb {
namespace {
constexpr float kRisePerFrame = 0.035f;
constexpr float kFadePerFrame = 0.01f;
}  // namespace

void FloatingNumber::describe(ClassBuilder<FloatingNumber>& c) {
  c.field("_thisSprite", &FloatingNumber::_thisSprite)
      .field("restPosition", &FloatingNumber::restPosition)
      .field("newPosition", &FloatingNumber::newPosition)
      .field("color", &FloatingNumber::color)
      .method("clear", &FloatingNumber::clear);
}

void FloatingNumber::onStart() {
  _thisSprite = gameObject().getComponent<SpriteRenderer>();
  restPosition = {100, 100, 100};
  newPosition = {};
  if (_thisSprite) color = _thisSprite->color();
}

void FloatingNumber::onFrame() {
  if (!_thisSprite) return;
  // From alpha 1 the fade lasts about 100 frames, so a digit climbs roughly 3.5 units.
  if (_thisSprite->color().a > 0) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x, p.y + kRisePerFrame, p.z});
    color.a -= kFadePerFrame;
    _thisSprite->setColor(color);
  }
  if (_thisSprite->color().a <= 0 && !isFree()) transform().setPosition(restPosition);
}

bool FloatingNumber::isFree() const { return transform().position() == restPosition; }

void FloatingNumber::reset(Vec3 position) {
  transform().setPosition(position);
  color.a = 1;
  if (_thisSprite) _thisSprite->setColor(color);
}

void FloatingNumber::clear() {
  transform().setPosition(restPosition);
  // The sprite still shows its old alpha; the next onFrame passes this one on.
  color.a = 0;
}

}  // namespace bb
