#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Fixture;

namespace bb {

class PhysicsBody;
class Rigidbody2D;

// The geometry of a collider in its body's frame, with the object's scale
// already applied. Either a box (centre + half extents) or a circle.
struct ColliderShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center;
  Vec2 halfExtents;  // box
  float radius = 0;  // circle
};

// Base of the shapes an object collides with. The shape belongs to the
// object's own Rigidbody2D (one on a parent does not count); an object
// without one gets a static body of its own.
// The object's scale scales the shape (a scale change is picked up at the
// next physics step, cheaply: contacts and trigger overlaps carry on).
//
// Configurable properties (content name, type, default), shared by all colliders:
//   enabled               bool    (false: no contacts at all)       true
//   isTrigger             bool    (reports overlaps, does not push)  false
//   friction              float   (pairs mix as sqrt(a * b))         0.4
//   bounciness            float   (pairs take the larger)            0
//   restitutionThreshold  float   (units/s; slower impacts do not
//                                  bounce; pairs take the smaller,
//                                  so the ball sets 0)               1
//   layer                 string  (a PhysicsWorld layer name)        "Default"
//   offset                Vec2    (centre in the object's frame)     (0, 0)
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool enabled() const { return _enabled; }
  void setEnabled(bool enabled);
  bool isTrigger() const { return _trigger; }
  void setTrigger(bool trigger);

  float friction() const { return _friction; }
  void setFriction(float friction);
  float bounciness() const { return _bounciness; }
  void setBounciness(float bounciness);
  float restitutionThreshold() const { return _restitutionThreshold; }
  void setRestitutionThreshold(float speed);

  const std::string& layer() const { return _layer; }
  void setLayer(std::string layer);

  Vec2 offset() const { return _offset; }
  void setOffset(Vec2 offset);

  // World-aligned box around the shape at the object's current placement.
  Rect bounds() const;
  // The body this collider moves with, if its object has one.
  Rigidbody2D* attachedRigidbody() const;

  // The shape for the given object scale, relative to the object's origin.
  virtual ColliderShape shape(Vec2 scale) const = 0;

  void onEnable() override;
  void onDisable() override;

 protected:
  // Subclasses call this when their size or radius changes.
  void geometryChanged();

 private:
  friend class PhysicsBody;

  PhysicsBody* _body = nullptr;
  b2Fixture* _fixture = nullptr;  // owned by the body; null while disabled
  bool _enabled = true;
  bool _trigger = false;
  float _friction = 0.4f;
  float _bounciness = 0;
  float _restitutionThreshold = 1;
  std::string _layer{"Default"};
  Vec2 _offset;
};

}  // namespace bb
