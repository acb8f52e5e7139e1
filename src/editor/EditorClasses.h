#pragma once

namespace bb {

// Registers the level editor's behaviour with the class registry.
void registerEditorClasses();

}  // namespace bb
