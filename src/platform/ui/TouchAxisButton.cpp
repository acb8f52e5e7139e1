/*
 * Counts the pointers holding an on-screen button and has the UiSystem hold or release its axis
 * once per press.
 */
#include "platform/ui/TouchAxisButton.h"

#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

namespace bb {

TouchAxisButton::~TouchAxisButton() {
  if (UiSystem* ui = scene().findSystem<UiSystem>()) {
    ui->forgetHandler(*this);
    if (_holds > 0) ui->releaseAxis(*this, _holds);
  }
}

void TouchAxisButton::pointerDown() {
  ++_holds;
  ui().holdAxis(*this);
}

void TouchAxisButton::pointerUp(bool /*over*/) { pointerCancel(); }

void TouchAxisButton::pointerCancel() {
  // A cancel with no hold left is ignored, so the count cannot go negative.
  if (_holds == 0) return;
  --_holds;
  ui().releaseAxis(*this, 1);
}

void TouchAxisButton::releaseAll() {
  // Dropping the presses cancels each of them, which releases the axis.
  ui().forgetHandler(*this);
  // Each cancelled press has already lowered _holds; this covers holds the router had no press
  // for.
  if (_holds > 0) ui().releaseAxis(*this, std::exchange(_holds, 0));
}

void TouchAxisButton::onDisable() { releaseAll(); }

void TouchAxisButton::enabledChanged() {
  if (!enabled()) releaseAll();
}

}  // namespace bb
