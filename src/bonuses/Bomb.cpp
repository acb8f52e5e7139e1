#include "bonuses/Bomb.h"

#include "flow/GameHUD.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Ball.h"
#include "play/CameraFollow.h"
#include "play/Player.h"

namespace bb {

void Bomb::describe(ClassBuilder<Bomb>& c) {
  c.field("_transform", &Bomb::_transform)
      .field("_collider", &Bomb::_collider)
      .field("_dockPosition", &Bomb::_dockPosition)
      .field("_renderer", &Bomb::_renderer)
      .field("HudSettingsEtcScript", &Bomb::HudSettingsEtcScript)
      .field("playerScript", &Bomb::playerScript)
      .field("_mainCamera", &Bomb::_mainCamera)
      .field("tagz", &Bomb::tagz)
      .field("_ballz", &Bomb::_ballz)
      .field("docked", &Bomb::docked)
      .field("_scale", &Bomb::_scale)
      .field("_scaleValue", &Bomb::_scaleValue)
      .field("_colliderPosition", &Bomb::_colliderPosition)
      .field("bomb", &Bomb::bomb)
      .field("lightsout", &Bomb::lightsout)
      .field("_bomb", &Bomb::_bomb)
      .method("dock", &Bomb::dock);
}

void Bomb::onCreate() {
  _transform = &transform();
  _collider = gameObject().getComponent<Collider2D>();
  _dockPosition = {15, 15, 0};
  if (_collider) _collider->setEnabled(false);
  docked = true;
  _renderer = gameObject().getComponent<SpriteRenderer>();
}

void Bomb::move(Vec3 position, bool movingExisting) {
  if (!movingExisting) docked = false;
  _transform->setPosition(position);
}

void Bomb::xplode(Ball* ball) {
  _ballz = ball;
  if (_renderer) _renderer->setEnabled(false);
}

void Bomb::dock() {
  docked = true;
  if (_collider) _collider->setEnabled(false);
  _transform->setPosition(_dockPosition);
}

Vec3 Bomb::getPosition() const { return _transform->position(); }

}  // namespace bb
