/*
 * Gathers the registration calls of the game's parts, so that the game and the fuzz targets work
 * with the same classes.
 */
#include "app/GameClasses.h"

#include "bonuses/BonusClasses.h"
#include "editor/EditorClasses.h"
#include "flow/FlowClasses.h"
#include "legacy/LegacyClasses.h"
#include "levels/BrickLevels.h"
#include "menus/MenuClasses.h"
#include "platform/runtime/SandboxKicker.h"
#include "play/PlayClasses.h"

namespace bb {

void registerGameClasses() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a nested call would return at once.
  done = true;
  registerRuntimeClasses();
  registerPlayClasses();
  registerBonusClasses();
  registerFlowClasses();
  registerMenuClasses();
  registerLegacyClasses();
  registerEditorClasses();
  registerBrickLevels();
}

}  // namespace bb
