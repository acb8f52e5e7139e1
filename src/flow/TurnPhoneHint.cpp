#include "flow/TurnPhoneHint.h"

#include "flow/GameHUD.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/ui/Canvas.h"

namespace bb {

void TurnPhoneHint::describe(ClassBuilder<TurnPhoneHint>& c) { c.field("hud", &TurnPhoneHint::hud); }

void TurnPhoneHint::onStart() {
  _canvas = gameObject().getComponent<Canvas>();
  if (_canvas) _canvas->setEnabled(wanted());
}

// After the frame: the paddle may have brought the touch controls up in it.
void TurnPhoneHint::onAfterFrame() {
  if (_canvas && _canvas->enabled() != wanted()) _canvas->setEnabled(wanted());
}

bool TurnPhoneHint::wanted() const {
  const Screen screen = services().screen;
  return hud && hud->usesTouchControls() && screen.height > screen.width;
}

}  // namespace bb
