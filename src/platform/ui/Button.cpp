/*
 * Turns pointer presses and direct clicks into calls of the bound methods, and fades the target
 * graphic's tint toward the colour of the current state. A pointer click needs a press that armed
 * the button followed by a release over it, while click() skips the arming. Enabling registers the
 * button with the UI system and disabling undoes that and drops any press in progress.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bb {

Button::~Button() {
  if (_registered) {
    if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->removeButton(*this);
  }
}

Graphic* Button::targetGraphic() const {
  if (_target) return _target;
  const RectTransform* rect = rectTransform();
  return rect ? rect->graphic() : nullptr;
}

bool Button::click() {
  if (!_interactable || !live()) return false;
  fire();
  return true;
}

void Button::fire() {
  // A copy: a bound method may change the bindings (or hide this button).
  const std::vector<ButtonBinding> bindings = _onClick;
  const std::string origin = "button '" + (rectTransform() ? rectTransform()->path() : gameObject().name()) + "'";
  for (const ButtonBinding& binding : bindings) callBinding(binding, origin);
}

// The order sets the priority: a disabled button stays Disabled even while hovered or pressed, and
// a press outranks the hover.
Button::State Button::state() const {
  if (!_interactable) return State::Disabled;
  if (pressedOver()) return State::Pressed;
  if (hovered()) return State::Highlighted;
  return State::Normal;
}

void Button::tick(float unscaledDt) {
  // Handled before the graphic is looked up, so a button without one still shows its caption.
  if (_caption) {
    const bool named = hovered() || pressedOver() || ui().focus().focused() == this;
    _caption->setAlpha(named && live() ? 1.f : 0.f);
  }
  Graphic* graphic = targetGraphic();
  if (!graphic) return;
  Color goal = _normal;
  switch (state()) {
    case State::Normal:
      break;
    case State::Highlighted:
      goal = _highlighted;
      break;
    case State::Pressed:
      goal = _pressed;
      break;
    case State::Disabled:
      goal = _disabled;
      break;
  }
  if (_tintSnaps) {
    _tintSnaps = false;
    _tintFrom = _tintTo = goal;
    _tintElapsed = _fadeDuration;
  } else if (goal != _tintTo) {
    // Starting from the tint on screen lets a state change in mid-fade continue without a jump.
    _tintFrom = graphic->tint();
    _tintTo = goal;
    _tintElapsed = 0;
  }
  _tintElapsed += unscaledDt;
  // With a fade of 0.1 s, 0.05 s elapsed gives 0.5. A zero duration goes straight to the goal
  // instead of dividing by zero.
  const float t = _fadeDuration > 0 ? std::min(1.f, _tintElapsed / _fadeDuration) : 1.f;
  graphic->setTint(lerp(_tintFrom, _tintTo, t));
}

void Button::pointerDown() { _armed = _interactable; }

void Button::pointerUp(bool over) {
  const bool armed = _armed;
  // Disarmed before firing, so each press yields at most one click, and a release elsewhere also
  // uses it up.
  _armed = false;
  if (armed && over && _interactable && live()) fire();
}

void Button::onEnable() {
  ui().addButton(*this);
  _registered = true;
  _tintSnaps = true;
}

void Button::onDisable() {
  ui().removeButton(*this);
  _registered = false;
  _armed = false;
  setPointerState(false, false);
}

}  // namespace bb
