#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace bb {

class PointerHandler;

// One pointer in one frame: the mouse (hovers, left button) or a finger.
struct PointerSample {
  int64_t id = 0;
  Vec2 position;  // screen pixels, y down
  bool down = false;
  bool up = false;
  bool cancelled = false;
  bool hovers = false;  // a mouse: highlights what it is over
};

// Routes pointer presses to UI controls: a press goes to the control under
// the pointer when it goes down and stays with it until that pointer comes
// up (or is cancelled), so a button clicks only when released over itself
// and a touch button stays held while the finger slides.
class UiPointerRouter {
 public:
  // The control a press at a screen point goes to (null: none, or blocked).
  using HitTest = std::function<PointerHandler*(Vec2)>;

  explicit UiPointerRouter(HitTest hitTest) : _hitTest(std::move(hitTest)) {}

  void process(std::span<const PointerSample> pointers);

  // The handler is going away (or can no longer be pressed): its presses
  // are cancelled and it is forgotten.
  void forget(PointerHandler& handler);

  size_t pressCount() const { return _presses.size(); }

 private:
  struct Press {
    int64_t id;
    PointerHandler* handler;
  };
  void endPress(int64_t id, bool cancelled, PointerHandler* over);
  void updateStates(std::span<const PointerSample> pointers, const std::vector<PointerHandler*>& overs);

  HitTest _hitTest;
  std::vector<Press> _presses;
  std::vector<PointerHandler*> _flagged;  // handlers with a hover or press state set
};

}  // namespace bb
