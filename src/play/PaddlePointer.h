#pragma once
#include <cstdint>
#include <optional>

namespace bb {

class Input;
class Scene;

// Steering the paddle with the mouse or a finger, through the paddle's own
// axes, so the countdown, the pause flags, the walls and the size steps
// hold exactly as they do for keys: moving the mouse over the field, or a
// finger held on it (not on a button), aims the paddle at the pointer's x
// as fast as the paddle may go. A key going down hands the paddle back to
// the keyboard; a resting mouse lets go once the paddle has arrived.
class PaddlePointer {
 public:
  // Every frame, before the paddle reads its axes. While `live` (the paddle
  // answers its controls) the axes are aimed: with the on-screen controls in
  // use the touch axis is written, else the stick axis is held. Otherwise
  // the pointers are only followed, and what was held is let go.
  void steer(Input& input, Scene& scene, float paddleX, bool live, bool touchControls);
  // A real finger touched the screen since the last call.
  bool takeFirstTouch();

 private:
  void release(Input& input);

  std::optional<float> _mouseTarget;  // world x
  std::optional<int64_t> _finger;     // the finger steering, if any
  float _fingerTarget = 0;
  bool _holdsStickAxis = false;
  bool _holdsTouchAxis = false;
  bool _touchSeen = false;
};

}  // namespace bb
