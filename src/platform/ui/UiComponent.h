#pragma once
#include "platform/core/Component.h"

namespace bb {

class RectTransform;
class UiSystem;

// Base of the retained-UI components (canvases, graphics, buttons,
// animators, touch buttons). Adds the component's own on/off switch, which
// the game uses to show and hide popups and labels without deactivating
// their objects, and access to the element's RectTransform and UI system.
//
// Properties (shared by every UI component):
//   enabled  bool  true  switched off: a canvas hides its tree, a graphic is
//                        not drawn and takes no clicks, a control ignores
//                        the pointer
class UiComponent : public Component {
 public:
  bool enabled() const { return _enabled; }
  void setEnabled(bool enabled);

  // The RectTransform of this object; null when it has none (then the
  // element is neither laid out nor drawn).
  RectTransform* rectTransform() const;

 protected:
  // The enabled flag changed (controls drop a press that is in progress).
  virtual void enabledChanged() {}
  UiSystem& ui() const;

 private:
  bool _enabled = true;
  mutable RectTransform* _rect = nullptr;
};

}  // namespace bb
