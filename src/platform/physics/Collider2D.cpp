/*
 * Keeps the settings shared by colliders and passes changes on to the PhysicsBody they are
 * attached to. Before the first onEnable there is no body, so setters only store values, which the
 * fixture picks up when it is made. After that, enabled and trigger changes remake the fixture,
 * while the others update it in place.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace bb {

Collider2D::~Collider2D() {
  // Detaching the last component releases the body, so _body must not be used after this.
  if (_body) _body->detach(*this);
}

void Collider2D::onEnable() {
  // Attaches only once: onDisable leaves _body set, so later enables just refresh the body's
  // active state.
  if (!_body) scene().system<PhysicsWorld>().bodyFor(gameObject()).attach(*this);
  _body->refreshEnabled();
}

void Collider2D::onDisable() {
  if (_body) _body->refreshEnabled();
}

void Collider2D::setEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_body) _body->rebuildFixture(*this);
}

void Collider2D::setTrigger(bool trigger) {
  if (_trigger == trigger) return;
  _trigger = trigger;
  if (_body) _body->rebuildFixture(*this);
}

void Collider2D::setFriction(float friction) {
  _friction = friction;
  if (_body) _body->updateMaterial(*this);
}

void Collider2D::setBounciness(float bounciness) {
  _bounciness = bounciness;
  if (_body) _body->updateMaterial(*this);
}

void Collider2D::setRestitutionThreshold(float speed) {
  _restitutionThreshold = speed;
  if (_body) _body->updateMaterial(*this);
}

void Collider2D::setLayer(std::string layer) {
  _layer = std::move(layer);
  if (_body) _body->updateFilter(*this);
}

void Collider2D::setOffset(Vec2 offset) {
  _offset = offset;
  geometryChanged();
}

void Collider2D::geometryChanged() {
  if (_body) _body->updateShape(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().getComponent<Rigidbody2D>(); }

Rect Collider2D::bounds() const {
  const Transform& t = transform();
  const Vec3 s = t.lossyScale();
  const ColliderShape local = shape({s.x, s.y});
  const Vec2 origin = t.position().xy();
  const float angle = t.rotationZ();
  const Vec2 center = origin + rotated(local.center, angle);
  // A circle looks the same at any angle; only its offset centre had to be turned.
  if (local.kind == ColliderShape::Kind::Circle) {
    return {center.x - local.radius, center.y - local.radius, 2 * local.radius, 2 * local.radius};
  }
  // The turned box's extent along each world axis.
  const Vec2 ex = rotated({local.halfExtents.x, 0}, angle);
  const Vec2 ey = rotated({0, local.halfExtents.y}, angle);
  // Half extents (2, 1) turned by 90 degrees give hx = 0 + 1 and hy = 2 + 0.
  const float hx = std::abs(ex.x) + std::abs(ey.x);
  const float hy = std::abs(ex.y) + std::abs(ey.y);
  return {center.x - hx, center.y - hy, 2 * hx, 2 * hy};
}

}  // namespace bb
