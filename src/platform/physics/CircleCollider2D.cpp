/*
 * Stores a circle's radius and derives its scaled shape for the body.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace bb {

void CircleCollider2D::setRadius(float radius) {
  _radius = radius;
  geometryChanged();
}

ColliderShape CircleCollider2D::shape(Vec2 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = {offset().x * scale.x, offset().y * scale.y};
  // Radius 0.5 at scale (2, -3) gives 1.5; a mirrored axis counts by its size.
  s.radius = std::abs(_radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  return s;
}

}  // namespace bb
