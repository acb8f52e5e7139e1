#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace bb {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger as the game sees it in a frame. Positions are screen pixels,
// origin top-left; deltaPosition is the movement since the previous frame.
struct Touch {
  int64_t fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// The finger id of the touch made by the left mouse button.
inline constexpr int64_t kMouseFingerId = -1;

}  // namespace bb
