/*
 * Turns recorded contacts into hook calls once the step is over. Each event goes to the components
 * of a first, then to those of b, as a trigger or as a contact seen from that side. Colliders are
 * checked again along the way, since handlers can change them.
 */
#include "platform/physics/ContactDispatch.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Contact2D.h"

namespace bb {
namespace {

bool live(const Collider2D& collider) { return collider.enabled() && collider.gameObject().activeInHierarchy(); }

// Every component of the collider's object, for as long as the collider is
// still there: a handler may switch off its own object half-way.
template <class Hook>
void deliver(const Collider2D& self, Hook hook) {
  const auto& components = self.gameObject().components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (!live(self)) return;
    hook(*components[i]);
  }
}

}  // namespace

void dispatchContacts(const std::vector<BeganContact>& batch) {
  for (const BeganContact& event : batch) {
    Collider2D& a = *event.a;
    Collider2D& b = *event.b;
    // If either side was switched off by an earlier event, neither side hears of this one.
    if (!live(a) || !live(b)) continue;
    if (event.sensor) {
      deliver(a, [&](Component& c) { c.onTriggerEnter(b); });
      deliver(b, [&](Component& c) { c.onTriggerEnter(a); });
      continue;
    }
    // The recorded normal points from a to b, so a gets it reversed: (0, 1) becomes (0, -1).
    const Contact2D forA{&a,
                         &b,
                         &b.gameObject(),
                         event.points,
                         event.pointCount,
                         event.normal * -1.f,
                         event.velocityA - event.velocityB};
    const Contact2D forB{
        &b, &a, &a.gameObject(), event.points, event.pointCount, event.normal, event.velocityB - event.velocityA};
    deliver(a, [&](Component& c) { c.onContactBegin(forA); });
    // If a's handlers switched b off, deliver stops before b's first hook.
    deliver(b, [&](Component& c) { c.onContactBegin(forB); });
  }
}

}  // namespace bb
