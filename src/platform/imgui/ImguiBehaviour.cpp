/*
 * Joins the scene's ImguiSystem as a drawer while enabled; a non-null _system means it is
 * registered, which makes repeated enables and disables harmless.
 */
#include "platform/imgui/ImguiBehaviour.h"

#include "platform/core/Scene.h"
#include "platform/imgui/ImguiSystem.h"

namespace bb {

ImguiBehaviour::~ImguiBehaviour() {
  if (_system) _system->removeDrawer(*this);
}

void ImguiBehaviour::onEnable() {
  if (_system) return;
  _system = &scene().system<ImguiSystem>();
  _system->addDrawer(*this);
}

void ImguiBehaviour::onDisable() {
  if (!_system) return;
  _system->removeDrawer(*this);
  _system = nullptr;
}

}  // namespace bb
