/*
 * Publishes the kicker's fields and kickBalls() by name through describe(), changes every ball's
 * velocity on a kick and shows the running count.
 */
#include "platform/runtime/SandboxKicker.h"

#include "platform/core/Services.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"

namespace bb {

void SandboxKicker::describe(ClassBuilder<SandboxKicker>& c) {
  c.field("balls", &SandboxKicker::balls)
      .field("label", &SandboxKicker::label)
      .field("kick", &SandboxKicker::kick)
      .field("kicks", &SandboxKicker::kicks)
      .method("kickBalls", &SandboxKicker::kickBalls);
}

void SandboxKicker::onStart() { showCount(); }

void SandboxKicker::kickBalls() {
  Random& random = services().cosmeticRandom;
  for (Rigidbody2D* ball : balls) {
    const Vec2 v = ball->velocity();
    // The kick adds to the present velocity: with kick 6, (1, -2) becomes y 4 and x between -5 and
    // 7.
    ball->setVelocity({v.x + random.range(-kick, kick), v.y + kick});
  }
  ++kicks;
  showCount();
}

void SandboxKicker::showCount() {
  if (label) label->setText("Kicks: " + std::to_string(kicks));
}

void registerRuntimeClasses() {
  // A repeated call finds the name and adds nothing.
  if (!Registry::global().byName("SandboxKicker")) Registry::global().add<SandboxKicker>("SandboxKicker");
}

}  // namespace bb
