/*
 * Finds a UI element by its path and clicks it through the scene's UiSystem; without a scene,
 * system or element the press fails.
 */
#include "platform/runtime/UiAccess.h"

#include "platform/core/Scene.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/UiElements.h"
#include "platform/ui/UiSystem.h"

namespace bb {

bool pressUiElement(Engine& engine, const std::string& path) {
  Scene* scene = engine.scene();
  if (!scene) return false;
  UiSystem* ui = scene->findSystem<UiSystem>();
  const UiElement* element = findUiElement(*scene, path);
  return ui && element && ui->click(*element);
}

}  // namespace bb
