#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace bb {

TouchTracker::Finger& TouchTracker::finger(int64_t id) {
  for (Finger& f : _fingers) {
    if (f.id == id) return f;
  }
  Finger& f = _fingers.emplace_back();
  f.id = id;
  return f;
}

void TouchTracker::update(const std::vector<InputFrame::TouchEvent>& events) {
  // Touches that showed Ended or Canceled last frame are gone now.
  for (Finger& f : _fingers) {
    if (f.active && (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled)) f.active = false;
  }
  for (const InputFrame::TouchEvent& e : events) finger(e.fingerId).pending.push_back(e);
  for (Finger& f : _fingers) advance(f);
  std::erase_if(_fingers, [](const Finger& f) { return !f.active && f.pending.empty(); });

  std::vector<const Finger*> shown;
  for (const Finger& f : _fingers) {
    if (f.active) shown.push_back(&f);
  }
  std::sort(shown.begin(), shown.end(), [](const Finger* a, const Finger* b) { return a->beganOrder < b->beganOrder; });
  _visible.clear();
  for (const Finger* f : shown) _visible.push_back(f->touch);
}

// Consumes the finger's events up to the first one that needs a phase of its
// own this frame; whatever follows waits.
void TouchTracker::advance(Finger& f) {
  using Kind = InputFrame::TouchKind;
  const Vec2 start = f.touch.position;
  while (!f.pending.empty()) {
    const InputFrame::TouchEvent e = f.pending.front();
    f.pending.pop_front();
    if (!f.active) {
      if (e.kind != Kind::Down) continue;  // the rest of a touch we never saw begin
      f.active = true;
      f.beganOrder = _nextOrder++;
      f.touch = {f.id, e.position, {}, TouchPhase::Began};
      return;
    }
    f.touch.position = e.position;
    if (e.kind == Kind::Up || e.kind == Kind::Cancel) {
      f.touch.deltaPosition = f.touch.position - start;
      f.touch.phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      return;
    }
  }
  if (!f.active) return;
  f.touch.deltaPosition = f.touch.position - start;
  f.touch.phase = f.touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
}

bool TouchTracker::realFingerPresent() const {
  return std::any_of(_fingers.begin(), _fingers.end(), [](const Finger& f) { return f.id != kMouseFingerId; });
}

}  // namespace bb
