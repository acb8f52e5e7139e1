/*
 * Adds the menu behaviour classes to the global registry by name; finding "MainMenu46" there means
 * an earlier call already did it.
 */
#include "menus/MenuClasses.h"

#include "menus/MainMenu46.h"
#include "menus/OpenEditor.h"
#include "menus/Splash.h"
#include "platform/core/Registry.h"

namespace bb {

void registerMenuClasses() {
  Registry& registry = Registry::global();
  if (registry.byName("MainMenu46")) return;
  registry.add<MainMenu46>("MainMenu46");
  registry.add<Splash>("splash");
  registry.add<OpenEditor>("OpenEditor");
}

}  // namespace bb
