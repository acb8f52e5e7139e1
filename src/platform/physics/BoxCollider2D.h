#pragma once
#include "platform/physics/Collider2D.h"

namespace bb {

// An axis-aligned box in the object's frame (it turns with the object).
//
// Configurable properties (content name, type, default), besides Collider2D's:
//   size  Vec2  (full width and height before the object's scale)  (1, 1)
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return _size; }
  void setSize(Vec2 size);

  ColliderShape shape(Vec2 scale) const override;

 private:
  Vec2 _size{1, 1};
};

}  // namespace bb
