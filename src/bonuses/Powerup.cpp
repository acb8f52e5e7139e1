#include "bonuses/Powerup.h"

#include "platform/core/Services.h"

namespace bb {

void Powerup::describe(ClassBuilder<Powerup>& c) {
  c.field("_scaleFactor", &Powerup::_scaleFactor)
      .field("_scale", &Powerup::_scale)
      .field("_dockPos", &Powerup::_dockPos)
      .field("_transform", &Powerup::_transform)
      .field("inUse", &Powerup::inUse)
      .field("_rotSpeed", &Powerup::_rotSpeed)
      .field("_rotDir", &Powerup::_rotDir)
      .method("dock", &Powerup::dock);
}

void Powerup::onCreate() {
  _transform = &transform();
  setHooksOn(inUse);  // parked, it has nothing to do each frame until a brick takes it
}

// The spin is only for show, so it draws from the cosmetic stream.
void Powerup::onStart() {
  _scale = {_scaleFactor, _scaleFactor, _scaleFactor};
  _transform->setLocalScale(_scale);
  Random& random = services().cosmeticRandom;
  _rotSpeed = random.range(kSlowestSpin, kFastestSpin);
  _rotDir = random.range(1, 3) == 2;
}

void Powerup::onFrame() {
  if (!inUse) return;
  _transform->rotate({0, 0, _rotDir ? _rotSpeed : -_rotSpeed});
}

void Powerup::move(Vec3 position) {
  _transform->setPosition(position);
  inUse = true;
  setHooksOn(true);
}

void Powerup::dock() {
  _transform->setPosition(_dockPos);
  inUse = false;
  setHooksOn(false);
}

}  // namespace bb
