/*
 * On destruction, clears the linked assets' scene pointer if it still names this scene.
 */
#include "platform/content/SceneAssetsLink.h"

#include "platform/content/ContentAssets.h"

namespace bb {

SceneAssetsLink::~SceneAssetsLink() {
  if (_assets && _assets->_scene == &_scene) _assets->_scene = nullptr;
}

}  // namespace bb
