#pragma once
#include "platform/physics/Collider2D.h"

namespace bb {

// A circle; the object's larger scale axis scales the radius.
//
// Configurable properties (content name, type, default), besides Collider2D's:
//   radius  float  (before the object's scale)  0.5
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return _radius; }
  void setRadius(float radius);

  ColliderShape shape(Vec2 scale) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace bb
