/*
 * On start, loads the scene that follows in build order.
 */
#include "menus/Splash.h"

#include "platform/core/Services.h"

namespace bb {

void Splash::onStart() {
  SceneLoader& scenes = *services().scenes;
  scenes.loadScene(scenes.currentBuildIndex() + 1);
}

}  // namespace bb
