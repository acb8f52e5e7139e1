/*
 * Stores only local placement and works out world placement on demand by recursing up the parent
 * chain; nothing is cached. The world setters turn their argument back into local values through
 * the parent. Each change ends in touched(), which bumps the revision and tells the watcher, here
 * and in the whole subtree below.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/core/GameObject.h"

namespace bb {

// Children are included because their world placement changes with the parent's even though their
// local values do not.
void Transform::touched() {
  ++_revision;
  if (_watcher) _watcher->transformMoved();
  for (Transform* child : _children) child->touched();
}

Vec3 Transform::position() const {
  if (!_parent) return _localPosition;
  const Vec3 parentScale = _parent->lossyScale();
  // Scale comes first, then the turn, then the shift. Under a parent at (10, 0), scaled by 2 and
  // turned 180 degrees, local (1, 0) becomes (2, 0), then (-2, 0), then world (8, 0).
  const Vec2 scaled{_localPosition.x * parentScale.x, _localPosition.y * parentScale.y};
  const Vec2 offset = rotated(scaled, _parent->rotationZ());
  const Vec3 base = _parent->position();
  return {base.x + offset.x, base.y + offset.y, base.z + _localPosition.z * parentScale.z};
}

void Transform::setPosition(Vec3 world) {
  if (!_parent) {
    _localPosition = world;
  } else {
    const Vec3 base = _parent->position();
    const Vec3 parentScale = _parent->lossyScale();
    const Vec2 offset = rotated(Vec2{world.x - base.x, world.y - base.y}, -_parent->rotationZ());
    // A parent scale of 0 on an axis cannot be undone, so the local coordinate there becomes 0
    // instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    _localPosition = {safeDiv(offset.x, parentScale.x), safeDiv(offset.y, parentScale.y),
                      safeDiv(world.z - base.z, parentScale.z)};
  }
  touched();
}

Vec3 Transform::eulerAngles() const {
  if (!_parent) return _localEuler;
  return _parent->eulerAngles() + _localEuler;
}

void Transform::setEulerAngles(Vec3 worldDegrees) {
  _localEuler = _parent ? worldDegrees - _parent->eulerAngles() : worldDegrees;
  touched();
}

Vec3 Transform::lossyScale() const {
  if (!_parent) return _localScale;
  const Vec3 p = _parent->lossyScale();
  return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

void Transform::setLocalPosition(Vec3 p) {
  _localPosition = p;
  touched();
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
  _localEuler = degrees;
  touched();
}

void Transform::setLocalScale(Vec3 s) {
  _localScale = s;
  touched();
}

void Transform::translate(Vec3 delta) {
  const Vec2 along = rotated(delta.xy(), rotationZ());
  // Going through setPosition takes the parent's scale and rotation back out, so the distance
  // moved is in world units.
  setPosition(position() + Vec3{along.x, along.y, delta.z});
}

void Transform::rotate(Vec3 degrees) { setLocalEulerAngles(_localEuler + degrees); }

Vec2 Transform::transformPoint(Vec2 local) const {
  const Vec3 s = lossyScale();
  const Vec2 r = rotated(Vec2{local.x * s.x, local.y * s.y}, rotationZ());
  const Vec3 p = position();
  return {p.x + r.x, p.y + r.y};
}

void Transform::setParent(Transform* parent) {
  assert(parent != this && "an object cannot be its own parent");
  // Leaving the old list before joining the new one keeps the object in one child list at most; a
  // null parent makes it a root.
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  _owner->refreshHierarchy();
  touched();
}

Transform* Transform::findChild(const char* name) const {
  for (Transform* child : _children) {
    // Searches direct children only, and the first match in the order they were attached wins.
    if (child->gameObject().name() == name) return child;
  }
  return nullptr;
}

void Transform::setPhysicsPose(Vec2 worldPosition, float worldRotationZ) {
  // Both setters below bump the revision through touched(), so it is saved here and put back at
  // the end. World z and the x and y angles are kept.
  const uint64_t keep = _revision;
  setPosition({worldPosition.x, worldPosition.y, position().z});
  const Vec3 e = eulerAngles();
  setEulerAngles({e.x, e.y, worldRotationZ});
  // Children did move; only this object's own revision stays, so the physics
  // does not mistake its own write-back for a move by code.
  _revision = keep;
}

}  // namespace bb
