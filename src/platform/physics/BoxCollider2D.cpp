/*
 * Stores a box's size and derives its scaled shape for the body.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace bb {

void BoxCollider2D::setSize(Vec2 size) {
  _size = size;
  geometryChanged();
}

ColliderShape BoxCollider2D::shape(Vec2 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = {offset().x * scale.x, offset().y * scale.y};
  // The absolute value keeps mirrored objects valid: width 2 at scale -3 gives half extent 3.
  s.halfExtents = {std::abs(_size.x * scale.x) / 2, std::abs(_size.y * scale.y) / 2};
  return s;
}

}  // namespace bb
