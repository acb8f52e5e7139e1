#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace bb {

// The title screen's way into the level editor, on its button.
class OpenEditor : public Behaviour {
 public:
  static void describe(ClassBuilder<OpenEditor>& c) { c.method("OpenEditor", &OpenEditor::open); }
  // Waits the 50 ms the menu's other scene changes wait, then loads the editor.
  void open();
};

}  // namespace bb
