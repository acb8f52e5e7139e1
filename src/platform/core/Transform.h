#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace bb {

class GameObject;

// Told whenever code moves a transform or one of its parents (see
// Transform::setWatcher).
class TransformWatcher {
 public:
  virtual void transformMoved() = 0;

 protected:
  ~TransformWatcher() = default;
};

// An object's placement: position, rotation (Euler angles in degrees; the
// play field only ever turns about z) and local scale, relative to its parent.
// Every change made through here bumps `revision()`, which is how the physics
// keeps bodies in step with objects moved by code.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_owner; }

  // World-space placement.
  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 eulerAngles() const;  // degrees
  void setEulerAngles(Vec3 worldDegrees);
  float rotationZ() const { return eulerAngles().z; }
  Vec3 lossyScale() const;

  // Placement relative to the parent (or the world when there is none).
  Vec3 localPosition() const { return _localPosition; }
  void setLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return _localEuler; }
  void setLocalEulerAngles(Vec3 degrees);
  Vec3 localScale() const { return _localScale; }
  void setLocalScale(Vec3 s);

  // Moves along the object's own axes (rotation applied, scale not).
  void translate(Vec3 delta);
  // Turns about the object's own axes by these angles (degrees).
  void rotate(Vec3 degrees);

  // Maps a point given in this object's local space to world space.
  Vec2 transformPoint(Vec2 local) const;

  Transform* parent() const { return _parent; }
  // Keeps the child's local values: it moves with the parent from now on.
  void setParent(Transform* parent);
  const std::vector<Transform*>& children() const { return _children; }
  Transform* findChild(const char* name) const;

  // Incremented on every change made by code (not by the physics write-back).
  uint64_t revision() const { return _revision; }
  // Used by the physics after a step: moves without bumping the revision.
  void setPhysicsPose(Vec2 worldPosition, float worldRotationZ);
  // One watcher at most (or none): what would otherwise have to look at the
  // revision of many still objects every step is told of the few that move.
  void setWatcher(TransformWatcher* watcher) { _watcher = watcher; }

 private:
  void touched();

  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vec3 _localPosition{};
  Vec3 _localEuler{};
  Vec3 _localScale{1, 1, 1};
  uint64_t _revision = 0;
  TransformWatcher* _watcher = nullptr;
};

}  // namespace bb
