/*
 * Adds the older screens and text views to the global registry under their class names.
 */
#include "legacy/LegacyClasses.h"

#include "legacy/BACKUPGameHUD.h"
#include "legacy/LegacyTextViews.h"
#include "legacy/MainMenu.h"
#include "legacy/ShowSkin.h"
#include "platform/core/Registry.h"

namespace bb {

void registerLegacyClasses() {
  Registry& registry = Registry::global();
  // MainMenu stands for the whole group: once it is registered, a repeated call adds nothing.
  if (registry.byName("MainMenu")) return;
  registry.add<MainMenu>("MainMenu");
  registry.add<BACKUPGameHUD>("BACKUPGameHUD");
  registry.add<LivesView>("LivesView");
  registry.add<ScoreView>("ScoreView");
  registry.add<NewHiScore>("NewHiScore");
  registry.add<ShowSkin>("ShowSkin");
}

}  // namespace bb
