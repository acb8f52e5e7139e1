#pragma once
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/core/Services.h"
#include "platform/imgui/ImguiContext.h"

namespace bb {

class ImguiDrawer;
class ImguiSkinLibrary;
class Input;
class RenderBackend;
class Scene;
class ScreenText;

// The immediate-mode interface of a scene: the screens that draw with it
// (ImguiDrawer, registered while active), the screen-text labels, and the
// context that collects one pass and paints it.
//
// The runtime calls, each frame:
//   pass(input, screen)  after the frame's logic (after-frame work and the
//                        systems' frame-end), before the scene changes;
//   draw(backend)        after the world and the retained UI, so these
//                        screens are on top of both.
class ImguiSystem : public SceneSystem {
 public:
  explicit ImguiSystem(Scene&) {}

  // The skins screens find by name (ImguiContext::useSkin).
  void setSkins(ImguiSkinLibrary* skins) { _context.setSkins(skins); }

  // Runs every registered drawer's onInterface once. Drawers registered
  // during the pass join the next one; those removed are skipped.
  void pass(const Input& input, Screen screen);
  void pass(ImguiPointers pointers, Screen screen);
  // The screen texts (in the order they were enabled), then the widgets of
  // the last pass over them.
  void draw(RenderBackend& backend);

  ImguiContext& context() { return _context; }

  void addDrawer(ImguiDrawer& drawer);
  void removeDrawer(ImguiDrawer& drawer);
  void addScreenText(ScreenText& text);
  void removeScreenText(ScreenText& text);
  size_t drawerCount() const;

 private:
  void runDrawers();

  std::vector<ImguiDrawer*> _drawers;  // null: removed during a pass
  std::vector<ScreenText*> _texts;
  bool _passing = false;
  ImguiContext _context;
};

}  // namespace bb
