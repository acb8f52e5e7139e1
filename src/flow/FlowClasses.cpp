#include "flow/FlowClasses.h"

#include "flow/GameHUD.h"

namespace bb {

void registerFlowClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry::global().add<GameHUD>("GameHUD");
}

}  // namespace bb
