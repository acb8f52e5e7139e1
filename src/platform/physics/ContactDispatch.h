#pragma once
#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace bb {

class Collider2D;

// A contact that began during a Box2D step, recorded there and sent after it.
struct BeganContact {
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  bool sensor = false;
  std::array<Vec2, 2> points{};
  int pointCount = 0;
  Vec2 normal;  // from a towards b
  Vec2 velocityA;
  Vec2 velocityB;
};

// Calls the contact and trigger hooks of both objects of each event, in
// order, skipping the sides that earlier handlers switched off.
void dispatchContacts(const std::vector<BeganContact>& batch);

}  // namespace bb
