#include "app/GameClasses.h"

#include "platform/runtime/SandboxKicker.h"

namespace bb {

void registerGameClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  registerRuntimeClasses();
}

}  // namespace bb
