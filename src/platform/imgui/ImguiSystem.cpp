/*
 * Runs the registered drawers through one interface pass and paints the result. A pass opens the
 * context, gives each drawer its own screen part and closes the context; draw then paints what was
 * collected. Drawers and texts are held as plain pointers, so they must be removed before they are
 * destroyed.
 */
#include "platform/imgui/ImguiSystem.h"

#include <algorithm>

#include "platform/imgui/ImguiDrawer.h"
#include "platform/imgui/ScreenText.h"

namespace bb {

void ImguiSystem::pass(const Input& input, Screen screen) { pass(ImguiPointers::from(input), screen); }

void ImguiSystem::pass(ImguiPointers pointers, Screen screen) {
  _context.begin(std::move(pointers), screen);
  runDrawers();
  _context.end();
}

void ImguiSystem::runDrawers() {
  _passing = true;
  // The count is fixed up front: a drawer added during the pass first runs in the next one.
  const size_t count = _drawers.size();
  for (size_t i = 0; i < count; ++i) {
    ImguiDrawer* drawer = _drawers[i];
    if (!drawer) continue;
    _context.beginScreen(drawer);
    drawer->onInterface(_context);
  }
  _passing = false;
  std::erase(_drawers, nullptr);
}

void ImguiSystem::draw(RenderBackend& backend) {
  const ImguiScale scale = _context.outputScale(backend);
  // Screen texts are painted first, so the widgets cover them.
  for (ScreenText* text : _texts) text->draw(backend, _context.screen(), scale);
  _context.draw(backend);
}

void ImguiSystem::addDrawer(ImguiDrawer& drawer) {
  if (std::find(_drawers.begin(), _drawers.end(), &drawer) == _drawers.end()) _drawers.push_back(&drawer);
}

void ImguiSystem::removeDrawer(ImguiDrawer& drawer) {
  auto it = std::find(_drawers.begin(), _drawers.end(), &drawer);
  if (it == _drawers.end()) return;
  _context.forgetScreen(&drawer);
  // Erasing mid-pass would shift later drawers and make the loop skip one, so the slot is nulled
  // and swept once the loop ends.
  if (_passing)
    *it = nullptr;
  else
    _drawers.erase(it);
}

void ImguiSystem::addScreenText(ScreenText& text) {
  if (std::find(_texts.begin(), _texts.end(), &text) == _texts.end()) _texts.push_back(&text);
}

void ImguiSystem::removeScreenText(ScreenText& text) { std::erase(_texts, &text); }

size_t ImguiSystem::drawerCount() const {
  return static_cast<size_t>(std::count_if(_drawers.begin(), _drawers.end(), [](ImguiDrawer* d) { return d; }));
}

}  // namespace bb
