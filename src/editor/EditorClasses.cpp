/*
 * Adds the level editor's class to the global registry once; repeated calls change nothing.
 */
#include "editor/EditorClasses.h"

#include "editor/LevelEditor.h"
#include "platform/core/Registry.h"

namespace bb {

void registerEditorClasses() {
  Registry& registry = Registry::global();
  if (registry.byName("LevelEditor")) return;
  registry.add<LevelEditor>("LevelEditor");
}

}  // namespace bb
