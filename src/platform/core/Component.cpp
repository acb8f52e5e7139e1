/*
 * Reaches the scene and its services through the owning object, so these accessors need an
 * attached component.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bb {

Transform& Component::transform() const { return _owner->transform(); }
Scene& Component::scene() const { return _owner->scene(); }
Services& Component::services() const { return _owner->scene().services(); }

void Component::setHooksOn(bool on) {
  if (_hooksOn == on) return;
  _hooksOn = on;
  // Without an owner only the flag changes; attaching reads it.
  if (_owner) _owner->updateListing();
}

}  // namespace bb
