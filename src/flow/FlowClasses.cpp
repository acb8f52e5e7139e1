/*
 * Adds two classes to the global registry by name; a static flag makes later calls return early.
 */
#include "flow/FlowClasses.h"

#include "flow/GameHUD.h"
#include "flow/TurnPhoneHint.h"

namespace bb {

void registerFlowClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry::global().add<GameHUD>("GameHUD");
  Registry::global().add<TurnPhoneHint>("TurnPhoneHint");
}

}  // namespace bb
