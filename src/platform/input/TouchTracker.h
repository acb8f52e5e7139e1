#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/input/InputFrame.h"
#include "platform/input/Touch.h"

namespace bb {

// Turns finger events into per-frame touches with phases. A finger shows
// Began for one frame and Ended (or Canceled) for one frame; in between it
// is Moved or Stationary. Events that would need a second phase in the same
// frame (a tap's release, a finger id reused at once) wait for the next one.
class TouchTracker {
 public:
  void update(const std::vector<InputFrame::TouchEvent>& events);

  // This frame's touches, in the order they began.
  const std::vector<Touch>& touches() const { return _visible; }
  // A finger other than the mouse is down, or has events still to show.
  bool realFingerPresent() const;

 private:
  struct Finger {
    int64_t id = 0;
    bool active = false;  // between Began and Ended/Canceled (inclusive)
    uint64_t beganOrder = 0;
    Touch touch;
    std::deque<InputFrame::TouchEvent> pending;
  };
  Finger& finger(int64_t id);
  void advance(Finger& f);

  std::vector<Finger> _fingers;
  std::vector<Touch> _visible;
  uint64_t _nextOrder = 0;
};

}  // namespace bb
