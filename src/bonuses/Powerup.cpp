#include "bonuses/Powerup.h"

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

void Powerup::onCreate() { _transform = &transform(); }

void Powerup::move(Vec3 position) {
  _transform->setPosition(position);
  inUse = true;
}

void Powerup::dock() {
  _transform->setPosition(_dockPos);
  inUse = false;
}

}  // namespace bb
