#include "platform/ui/UiComponent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bb {

void UiComponent::setEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  enabledChanged();
}

RectTransform* UiComponent::rectTransform() const {
  // Components are never removed, so once found it stays valid.
  if (!_rect) _rect = gameObject().getComponent<RectTransform>();
  return _rect;
}

UiSystem& UiComponent::ui() const { return scene().system<UiSystem>(); }

}  // namespace bb
