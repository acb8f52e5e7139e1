#pragma once
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace bb {

// An object's world placement as an affine map, worked out once per draw
// instead of walking the parent chain for every corner.
struct Placement {
  Vec2 origin{};
  Vec2 axisX{1, 0};  // where local (1, 0) goes, scale included
  Vec2 axisY{0, 1};

  static Placement of(const Transform& t) {
    const Vec3 s = t.lossyScale();
    const float angle = t.rotationZ();
    return {t.position().xy(), rotated({s.x, 0}, angle), rotated({0, s.y}, angle)};
  }
  Vec2 apply(Vec2 local) const {
    return {origin.x + axisX.x * local.x + axisY.x * local.y, origin.y + axisX.y * local.x + axisY.y * local.y};
  }
  // Moves a direction without the translation.
  Vec2 turn(Vec2 local) const { return {axisX.x * local.x + axisY.x * local.y, axisX.y * local.x + axisY.y * local.y}; }
};

// Grows the box to hold p (a box with negative width is empty).
inline void extend(Rect& box, Vec2 p) {
  if (box.w < 0) {
    box = {p.x, p.y, 0, 0};
    return;
  }
  const float x1 = std::max(box.x + box.w, p.x), y1 = std::max(box.y + box.h, p.y);
  box.x = std::min(box.x, p.x);
  box.y = std::min(box.y, p.y);
  box.w = x1 - box.x;
  box.h = y1 - box.y;
}

inline bool overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace bb
