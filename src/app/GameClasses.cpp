#include "app/GameClasses.h"

namespace bb {

void registerGameClasses() {
  static bool done = false;
  if (done) return;
  done = true;
}

}  // namespace bb
