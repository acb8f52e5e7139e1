#pragma once
#include "platform/ui/UiComponent.h"

namespace bb {

// A control that takes pointer presses (Button, TouchAxisButton). The UI
// system routes a press to the nearest handler at or above the topmost
// raycast target under the pointer, and keeps that handler for the pointer
// until it is released, wherever it moves.
class PointerHandler : public UiComponent {
 public:
  // A pointer went down on this control.
  virtual void pointerDown() {}
  // That pointer came up; `over` tells whether it was still over this
  // control (a click for buttons).
  virtual void pointerUp(bool /*over*/) {}
  // The press ended without a release: the finger was cancelled, or the
  // control was hidden, disabled or deactivated while held.
  virtual void pointerCancel() {}

  // Whether it may be pressed now: enabled and its element shown.
  bool live() const;

  // Hover (a mouse over it) and press-while-over state, kept up to date by
  // the UI system each frame; buttons tint by them.
  bool hovered() const { return _hovered; }
  bool pressedOver() const { return _pressedOver; }
  void setPointerState(bool hovered, bool pressedOver) {
    _hovered = hovered;
    _pressedOver = pressedOver;
  }

 private:
  bool _hovered = false;
  bool _pressedOver = false;
};

}  // namespace bb
