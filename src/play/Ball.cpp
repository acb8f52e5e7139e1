/*
 * Runs a pooled ball from launch to loss. onCreate and onStart gather its components and scene
 * links and leave it switched off; resetBall turns it on and pushes it upwards, and dockBall turns
 * it off and parks it. In between, onPhysicsStep rewrites the velocity each step, so contacts
 * steer the ball only by adding sideways force. onFrame keeps the trail in step with isActive and
 * reports a ball that has dropped too low to the Player. Components missing from the object are
 * mostly skipped, but _transform must have been set by onCreate before the other methods run.
 */
#include "play/Ball.h"

#include <array>

#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Contact2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ColorAnimator.h"
#include "platform/render/LegacyEmitter.h"
#include "platform/render/PointLight.h"
#include "platform/render/SpriteRenderer.h"
#include "play/FieldLinks.h"
#include "play/FieldRules.h"
#include "play/PlayTags.h"
#include "play/Player.h"

namespace bb {
namespace {

constexpr float kLaunchForce = 20;
constexpr float kServeY = -8.5f;
// 2.5 units below kServeY (-8.5 down to -11), so a freshly served ball does not count as lost.
constexpr float kLostBelowY = -11;

// How far from the centre of `other`'s drawn sprite the ball hit, from -10
// (left edge) to 10 (right edge); 0 when it draws nothing.
float hitOffset(const Transform& ball, const GameObject& other) {
  const SpriteRenderer* renderer = other.getComponent<SpriteRenderer>();
  const float halfWidth = renderer ? renderer->bounds().w / 2 : 0.f;
  if (halfWidth <= 0) return 0;
  // A ball 0.75 right of centre on a sprite with half-width 1.5 gives 0.5 times the scale. Nothing
  // clamps the result, so a ball whose centre lies beyond the sprite's edge gets more than the
  // full scale.
  return (ball.position().x - other.transform().position().x) / halfWidth * field::kHitOffsetScale;
}

}  // namespace

// _links is not registered here; onStart fetches it from the scene instead.
void Ball::describe(ClassBuilder<Ball>& c) {
  c.field("isActive", &Ball::isActive)
      .field("_velocity", &Ball::_velocity)
      .field("_speed", &Ball::_speed)
      .field("_desiredVelocity", &Ball::_desiredVelocity)
      .field("player", &Ball::player)
      .field("playerScript", &Ball::playerScript)
      .field("_maxSpeed", &Ball::_maxSpeed)
      .field("_scoreMultiplier", &Ball::_scoreMultiplier)
      .field("_rigidbody2D", &Ball::_rigidbody2D)
      .field("_transform", &Ball::_transform)
      .field("collisionPlayerForce", &Ball::collisionPlayerForce)
      .field("collisionGreyBlockForce", &Ball::collisionGreyBlockForce)
      .field("collisionPosition", &Ball::collisionPosition)
      .field("_limitMovementVector", &Ball::_limitMovementVector)
      .field("HudSettingsEtc", &Ball::HudSettingsEtc)
      .field("HudSettingsEtcScript", &Ball::HudSettingsEtcScript)
      .field("floatingNumberPosition", &Ball::floatingNumberPosition)
      .field("dockPosition", &Ball::dockPosition)
      .field("resetPos", &Ball::resetPos)
      .field("resetVel", &Ball::resetVel)
      .field("_trailParticle", &Ball::_trailParticle)
      .field("_trailParticleEmitter", &Ball::_trailParticleEmitter)
      .field("_score", &Ball::_score)
      .field("_collider", &Ball::_collider)
      .field("_particleAnimator1", &Ball::_particleAnimator1)
      .field("_particleAnimator2", &Ball::_particleAnimator2)
      .field("_particleColors", &Ball::_particleColors)
      .field("_redColors", &Ball::_redColors)
      .field("_blueColors", &Ball::_blueColors)
      .field("_greenColors", &Ball::_greenColors)
      .field("_yellowColors", &Ball::_yellowColors)
      .field("_purpleColors", &Ball::_purpleColors)
      .field("_greyColors", &Ball::_greyColors)
      .field("ballLightYo", &Ball::ballLightYo)
      .method("dockBall", &Ball::dockBall)
      .method("freezeBall", &Ball::freezeBall);
}

void Ball::onCreate() {
  _rigidbody2D = gameObject().getComponent<Rigidbody2D>();
  _transform = &transform();
  if (Transform* trail = transform().findChild(kSmokeTrailName.data())) {
    _trailParticle = &trail->gameObject();
    _trailParticleEmitter = _trailParticle->getComponent<LegacyEmitter>();
    // The template may leave the animators to be found on the trail.
    const std::vector<ColorAnimator*> animators = _trailParticle->getComponents<ColorAnimator>();
    // An animator that is already set wins; otherwise the trail's first and second ColorAnimator
    // fill the slots in component order.
    if (!_particleAnimator1 && !animators.empty()) _particleAnimator1 = animators[0];
    if (!_particleAnimator2 && animators.size() > 1) _particleAnimator2 = animators[1];
  }
  if (_trailParticleEmitter) _trailParticleEmitter->setEmit(false);
  _collider = gameObject().getComponent<Collider2D>();
  if (_collider) _collider->setEnabled(false);
  // Has to follow the search above, because it writes to whichever animators are set by now.
  applyTrailColors(_greyColors);
  if (ballLightYo) {
    if (!_greyColors.empty()) ballLightYo->setColor(_greyColors[0]);
    ballLightYo->setEnabled(false);
  }
}

// Until this has run playerScript is null, and both onContactBegin and giveScore return at once
// without it.
void Ball::onStart() {
  player = scene().findWithTag(kPlayerTag);
  playerScript = player ? player->getComponent<Player>() : nullptr;
  HudSettingsEtc = scene().findWithTag(kHudTag);
  _links = &scene().system<FieldLinks>();
  HudSettingsEtcScript = _links->hud();
}

void Ball::onFrame() {
  // Comparing with the emitter's own state means setEmit is called only on a change, and the trail
  // follows isActive even when other code writes it.
  if (_trailParticleEmitter && isActive != _trailParticleEmitter->emitting()) _trailParticleEmitter->setEmit(isActive);
  // Parked balls wait far above this line, so only balls in play get lost.
  if (_transform->position().y < kLostBelowY && playerScript) playerScript->removeBall(this);
}

// The speed rule: exactly _desiredVelocity up or down (a ball moving level
// is left alone), and no more than that sideways.
void Ball::onPhysicsStep() {
  if (!_rigidbody2D) return;
  const float d = _desiredVelocity;
  Vec2 v = _rigidbody2D->velocity();
  _velocity = {v.x, v.y, 0};
  // With _desiredVelocity 10, a velocity of (14, 6) is first capped to (10, 6) and then raised to
  // (10, 10) by the vertical rule below.
  if (v.x > d) {
    _rigidbody2D->setVelocity({d, v.y});
  } else if (v.x < -d) {
    _rigidbody2D->setVelocity({-d, v.y});
  }
  // Read again so that the vertical rule passes on the capped x; with the old v it would put the
  // 14 of the example back.
  v = _rigidbody2D->velocity();
  _velocity = {v.x, v.y, 0};
  if (v.y > 0) {
    _rigidbody2D->setVelocity({v.x, d});
  } else if (v.y < 0) {
    _rigidbody2D->setVelocity({v.x, -d});
  }
  const Vec2 limited = _rigidbody2D->velocity();
  _limitMovementVector = {limited.x, limited.y, 0};
}

void Ball::onContactBegin(const Contact2D& contact) {
  if (!contact.otherCollider || !contact.otherObject || !playerScript) return;
  GameObject& other = *contact.otherObject;
  collisionPosition = other.transform().position();
  const TagId tag = other.tagId();
  const FieldTagIds& tags = fieldTags();
  const Vec3 here = _transform->position();

  if (tag == tags.player) {
    playerScript->playPlink(kSoundPaddleHit);
    playerScript->playPooledEffect(EffectKind::WallHit, here);
    // The force is proportional to the offset, so a hit at the centre adds none. It has no
    // vertical part, since onPhysicsStep fixes that speed anyway; only the angle of flight
    // changes.
    const float offset = hitOffset(*_transform, other);
    collisionPlayerForce = {field::kPaddleForceFactor * offset, 0, 0};
    if (_rigidbody2D) _rigidbody2D->addForce(collisionPlayerForce.xy());
    // Touching the paddle ends the run: the next award counts once again, and giveScore raises the
    // multiplier after each one.
    _scoreMultiplier = 1;
  } else if (tag == tags.greyBlock) {
    playerScript->playPlink(kSoundBounce);
    playerScript->playPooledEffect(EffectKind::WallHit, here);
    // Bends the path as the paddle does, with its own factor, but leaves _scoreMultiplier alone,
    // so the run goes on. Bricks of other colours have no branch here; Brick::onContactBegin deals
    // with them.
    collisionGreyBlockForce = {field::kGreyBlockForceFactor * hitOffset(*_transform, other), 0, 0};
    if (_rigidbody2D) _rigidbody2D->addForce(collisionGreyBlockForce.xy());
  } else if (tag == tags.ball) {
    if (!isActive) return;
    playerScript->playPlink(kSoundBounce);
    playerScript->playPooledEffect(EffectKind::WallHit, here);
  } else if (tag == tags.topWall || tag == tags.leftWall || tag == tags.rightWall) {
    playerScript->playPlink(kSoundBounce);
    playerScript->playPooledEffect(EffectKind::WallHit, here);
  }
}

void Ball::resetBall(float pos) {
  isActive = true;
  if (_collider) _collider->setEnabled(true);
  if (_trailParticleEmitter) _trailParticleEmitter->setEmit(true);
  _scoreMultiplier = 1;
  _speed = kLaunchForce;
  resetPos = {pos, kServeY, 0};
  _transform->setPosition(resetPos);
  resetVel = {0, _speed, 0};
  if (_rigidbody2D) {
    // Clears any leftover speed first, so the push always starts from rest. The force mainly has
    // to get the ball moving upwards: onPhysicsStep then sets the vertical speed to
    // _desiredVelocity.
    _rigidbody2D->setVelocity({});
    _rigidbody2D->addForce(resetVel.xy());
  }
  // Defaults to 0 before the first launch, and with 0 onPhysicsStep cancels whatever motion it
  // finds.
  _desiredVelocity = _maxSpeed;
  applyTrailColors(_greyColors);
  if (ballLightYo) {
    if (!_greyColors.empty()) ballLightYo->setColor(_greyColors[0]);
    ballLightYo->setEnabled(true);
  }
}

// Moving the ball to dockPosition, by default at y = 50, also ends the lost-ball test in onFrame,
// which otherwise holds again on every frame the ball stays below the line.
void Ball::dockBall() {
  _scoreMultiplier = 1;
  isActive = false;
  if (_trailParticleEmitter) _trailParticleEmitter->setEmit(false);
  if (_collider) _collider->setEnabled(false);
  if (_rigidbody2D) _rigidbody2D->setVelocity({});
  _transform->setPosition(dockPosition);
  if (ballLightYo) ballLightYo->setEnabled(false);
}

// Leaves isActive, the collider and the trail as they are. A vertical speed of zero matches
// neither branch of onPhysicsStep, so that rule does not set the ball going again.
void Ball::freezeBall() {
  if (_rigidbody2D) _rigidbody2D->setVelocity({});
}

void Ball::setTrailColor(std::string_view color) {
  BrickColour colour{};
  if (brickColourOfName(color, colour)) setTrailColor(colour);
}

void Ball::setTrailColor(BrickColour colour) {
  // By BrickColour; white and black bricks keep the trail as it is.
  static constexpr std::array<std::vector<Color> Ball::*, kBrickColourCount> kTrails = {
      &Ball::_greenColors,
      &Ball::_redColors,
      &Ball::_yellowColors,
      &Ball::_blueColors,
      &Ball::_purpleColors,
      nullptr,
      nullptr,
  };
  // The table is indexed by the enum's value, so its order must follow BrickColour. A colour added
  // without an entry would get a null member pointer and silently keep the old trail.
  if (auto colors = kTrails[static_cast<size_t>(colour)]) applyTrailColors(this->*colors);
}

// _particleColors keeps a copy of the palette in use, even when neither animator is set.
void Ball::applyTrailColors(const std::vector<Color>& colors) {
  for (ColorAnimator* animator : {_particleAnimator1, _particleAnimator2}) {
    if (animator) animator->setColorAnimation(colors);
  }
  _particleColors = colors;
}

}  // namespace bb
