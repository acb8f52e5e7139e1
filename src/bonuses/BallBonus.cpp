#include "bonuses/BallBonus.h"

#include "bonuses/PickupPools.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Contact2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Ball.h"
#include "play/FieldLinks.h"
#include "play/PlayTags.h"
#include "play/Player.h"

namespace bb {
namespace {
constexpr std::string_view kExtraBallTag = "BallBonus";
constexpr std::string_view kPaddlePlusTag = "PaddlePlus";
constexpr std::string_view kPaddleMinusTag = "PaddleMinus";
}  // namespace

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
      .field("_rigidbody2D", &BallBonus::_rigidbody2D)
      .method("launchBonus", &BallBonus::launchBonus)
      .method("dockBonus", &BallBonus::dockBonus);
}

void BallBonus::onCreate() {
  _collider = gameObject().getComponent<Collider2D>();
  if (_collider) _collider->setEnabled(false);
  _transform = &transform();
  _renderer = gameObject().getComponent<SpriteRenderer>();
  _rigidbody2D = gameObject().getComponent<Rigidbody2D>();
  _particleEmitters = gameObject().getComponentsInChildren<ParticleSystem>();
  setEmission(false);
  if (_renderer) _renderer->setEnabled(false);
  // Parked, it has nothing to do each frame until a brick takes it.
  setHooksOn(inUse);
}

// The pickups are made while the HUD starts, before the paddle has made its
// balls, but they start after it: the first ball is there by then.
void BallBonus::onStart() {
  player = scene().findWithTag(kPlayerTag);
  playerScript = player ? player->getComponent<Player>() : nullptr;
  _links = &scene().system<FieldLinks>();
  HudSettingsEtcScript = _links->hud();
  if (GameObject* ball = scene().findWithTag(kBallTag)) _ballz = ball->getComponent<Ball>();
}

void BallBonus::setEmission(bool on) {
  for (ParticleSystem* p : _particleEmitters) p->setEmissionEnabled(on);
}

void BallBonus::stopBody() {
  if (!_rigidbody2D) return;
  _rigidbody2D->setVelocity({});
  _rigidbody2D->setAngularVelocity(0);
}

void BallBonus::move(Vec3 position) {
  setEmission(false);
  if (PickupPools* pools = poolsOf(_links); !attachedToBrick && !inUse && pools) pools->takeOut();
  inUse = true;
  setHooksOn(true);
  attachedToBrick = true;
  _transform->setPosition(position);
}

void BallBonus::launchBonus() {
  setEmission(true);
  translation.y = services().gameplayRandom.range(-kFastestFall, -kSlowestFall);
  inUse = true;
  setHooksOn(true);
  stopBody();
  if (_collider) _collider->setEnabled(true);
  isFrozen = false;
  attachedToBrick = false;
  if (_renderer) _renderer->setEnabled(true);
}

// Frame time drives the fall, so a pickup stands still while time does.
// Nothing turns a pickup: its own axes are the world's, and it falls
// straight down even from a brick that was spinning.
void BallBonus::onFrame() {
  if (!inUse || isFrozen) return;
  _transform->translate(translation * services().time.deltaTime);
  if (_transform->position().y < kLostBelowY) dockBonus();
}

// Only the paddle can touch a falling pickup (collision layers). Score comes
// first, for every kind; then the effect.
void BallBonus::onContactBegin(const Contact2D& contact) {
  if (!inUse || attachedToBrick) return;
  const Vec3 here = _transform->position();
  if (!_ballz) {
    if (GameObject* ball = scene().findWithTag(kBallTag)) _ballz = ball->getComponent<Ball>();
  }
  if (_ballz) _ballz->giveScore(here, kCatchMultiplier, true);
  const std::string& kind = gameObject().tag();
  if (kind == kExtraBallTag) {
    if (playerScript) playerScript->playPlink(kSoundPowerUp);
    const float x = contact.pointCount > 0 ? contact.points[0].x : here.x;
    if (playerScript) playerScript->spawnBall(x);
    dockBonus();
  } else if (kind == kPaddlePlusTag) {
    dockBonus();
    if (playerScript) playerScript->increaseSize();
  } else if (kind == kPaddleMinusTag) {
    dockBonus();
    if (playerScript) playerScript->decreaseSize();
  }
}

void BallBonus::dockBonus() {
  setEmission(false);
  isFrozen = true;
  translation.y = 0;
  dockPosition.y = kDockY;
  _transform->setPosition(dockPosition);
  stopBody();
  const bool wasOut = inUse;
  inUse = false;
  setHooksOn(false);
  if (_collider) _collider->setEnabled(false);
  // Only a pickup that was out gives its unit of the in-play count back.
  if (PickupPools* pools = poolsOf(_links); wasOut && pools) pools->putBack();
  attachedToBrick = false;
  if (_renderer) _renderer->setEnabled(false);
}

void BallBonus::rotate(Vec3 angles) {
  const Vec3 now = _transform->eulerAngles();
  rot = {now.x, now.y, angles.z};
  _transform->setEulerAngles(rot);
}

}  // namespace bb
