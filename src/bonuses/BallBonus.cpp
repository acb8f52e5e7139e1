#include "bonuses/BallBonus.h"

#include "flow/GameHUD.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Ball.h"
#include "play/Player.h"

namespace bb {

void BallBonus::describe(ClassBuilder<BallBonus>& c) {
  c.field("inUse", &BallBonus::inUse)
      .field("attachedToBrick", &BallBonus::attachedToBrick)
      .field("translation", &BallBonus::translation)
      .field("dockPosition", &BallBonus::dockPosition)
      .field("player", &BallBonus::player)
      .field("playerScript", &BallBonus::playerScript)
      .field("isFrozen", &BallBonus::isFrozen)
      .field("_collider", &BallBonus::_collider)
      .field("_transform", &BallBonus::_transform)
      .field("HudSettingsEtcScript", &BallBonus::HudSettingsEtcScript)
      .field("rot", &BallBonus::rot)
      .field("_renderer", &BallBonus::_renderer)
      .field("_particleEmitters", &BallBonus::_particleEmitters)
      .field("_ballz", &BallBonus::_ballz)
      .method("launchBonus", &BallBonus::launchBonus)
      .method("dockBonus", &BallBonus::dockBonus);
}

void BallBonus::onCreate() {
  _collider = gameObject().getComponent<Collider2D>();
  if (_collider) _collider->setEnabled(false);
  _transform = &transform();
  _renderer = gameObject().getComponent<SpriteRenderer>();
  _particleEmitters = gameObject().getComponentsInChildren<ParticleSystem>();
  for (ParticleSystem* p : _particleEmitters) p->setEmissionEnabled(false);
  if (_renderer) _renderer->setEnabled(false);
}

void BallBonus::move(Vec3 position) {
  inUse = true;
  attachedToBrick = true;
  _transform->setPosition(position);
}

void BallBonus::launchBonus() {
  inUse = true;
  attachedToBrick = false;
  isFrozen = false;
}

void BallBonus::dockBonus() {
  inUse = false;
  attachedToBrick = false;
  isFrozen = true;
  dockPosition.y = 50;
  _transform->setPosition(dockPosition);
}

void BallBonus::rotate(Vec3 angles) {
  const Vec3 now = _transform->eulerAngles();
  rot = {now.x, now.y, angles.z};
  _transform->setEulerAngles(rot);
}

}  // namespace bb
