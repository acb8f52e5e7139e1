#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace bb {

// The first scene's only behaviour: as soon as it starts it asks for the
// scene after its own, the menu, and shows the splash art until then.
class Splash : public Behaviour {
 public:
  static void describe(ClassBuilder<Splash>&) {}

  void onStart() override;
};

}  // namespace bb
