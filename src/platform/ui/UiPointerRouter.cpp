/*
 * Tracks which control each pointer is pressing and keeps the hover and pressed flags up to date.
 * process() first drops presses on controls that are no longer live, then handles each pointer's
 * down before its up, and finally rebuilds the flags from the remaining presses. Presses are
 * matched by pointer id, so one control can be held by several pointers at once.
 */
#include "platform/ui/UiPointerRouter.h"

#include <algorithm>

#include "platform/ui/PointerHandler.h"

namespace bb {

void UiPointerRouter::process(std::span<const PointerSample> pointers) {
  // A control hidden, disabled or deactivated while held lets go first.
  for (size_t i = 0; i < _presses.size();) {
    if (_presses[i].handler->live()) {
      ++i;
      continue;
    }
    PointerHandler* handler = _presses[i].handler;
    // Erased before the callback, so a handler that calls back into forget() is not cancelled
    // twice. The index stays put because the next press slides into this slot.
    _presses.erase(_presses.begin() + static_cast<std::ptrdiff_t>(i));
    handler->pointerCancel();
  }

  std::vector<PointerHandler*> overs;
  overs.reserve(pointers.size());
  for (const PointerSample& p : pointers) {
    // Handlers run game code (bindings) that may hide or show controls, so
    // each pointer looks again at what is under it.
    PointerHandler* over = _hitTest(p.position);
    if (p.down) {
      endPress(p.id, true, nullptr);  // a stale press of a reused id
      if (over) {
        // Recorded before pointerDown() runs, so a forget() made from inside it finds the press
        // and cancels it.
        _presses.push_back({p.id, over});
        over->pointerDown();
      }
    }
    if (p.up || p.cancelled) endPress(p.id, p.cancelled, over);
    // A pointer that has just lifted counts as over nothing, so it sets no flag this frame.
    overs.push_back(p.up || p.cancelled ? nullptr : over);
  }
  updateStates(pointers, overs);
}

void UiPointerRouter::endPress(int64_t id, bool cancelled, PointerHandler* over) {
  auto it = std::find_if(_presses.begin(), _presses.end(), [id](const Press& p) { return p.id == id; });
  if (it == _presses.end()) return;
  PointerHandler* handler = it->handler;
  _presses.erase(it);
  if (cancelled) {
    handler->pointerCancel();
  } else {
    handler->pointerUp(over == handler);
  }
}

void UiPointerRouter::updateStates(std::span<const PointerSample> pointers, const std::vector<PointerHandler*>& overs) {
  for (PointerHandler* h : _flagged) h->setPointerState(false, false);
  _flagged.clear();
  auto flag = [this](PointerHandler* h, bool hovered, bool pressed) {
    if (std::find(_flagged.begin(), _flagged.end(), h) == _flagged.end()) _flagged.push_back(h);
    // Merged with what an earlier pointer set this frame: a hovering mouse and a pressing finger
    // on one control leave both flags on.
    h->setPointerState(h->hovered() || hovered, h->pressedOver() || pressed);
  };
  for (size_t i = 0; i < pointers.size(); ++i) {
    PointerHandler* over = overs[i];
    if (!over) continue;
    if (pointers[i].hovers) flag(over, true, false);
    const int64_t id = pointers[i].id;
    // Sliding off the control clears the pressed flag but keeps the press, so sliding back sets it
    // again.
    const bool pressing =
        std::any_of(_presses.begin(), _presses.end(), [&](const Press& p) { return p.id == id && p.handler == over; });
    if (pressing) flag(over, false, true);
  }
}

void UiPointerRouter::forget(PointerHandler& handler) {
  std::erase(_flagged, &handler);
  for (size_t i = 0; i < _presses.size();) {
    if (_presses[i].handler != &handler) {
      ++i;
      continue;
    }
    _presses.erase(_presses.begin() + static_cast<std::ptrdiff_t>(i));
    handler.pointerCancel();
  }
  handler.setPointerState(false, false);
}

}  // namespace bb
