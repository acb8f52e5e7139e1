#pragma once
#include <array>

#include "platform/core/Math.h"

namespace bb {

class Collider2D;
class GameObject;

// One contact that began in the last physics step, as seen by one of the two
// objects: each side gets its own copy where "other" is the other one.
struct Contact2D {
  // This object's collider that was touched, and the one that touched it.
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  GameObject* otherObject = nullptr;
  // World points where the shapes met (midway between the two surfaces).
  std::array<Vec2, 2> points{};
  int pointCount = 0;
  // Unit normal of the contact, pointing from the other collider towards this one.
  Vec2 normal;
  // This body's velocity minus the other's, taken when they met (before the
  // bounce was solved). Zero for a side without a moving body.
  Vec2 relativeVelocity;
};

}  // namespace bb
