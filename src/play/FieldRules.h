#pragma once
#include <string_view>

namespace bb::field {

// The play field's rules of motion and its geometry, shared by the paddle and
// the ball, the level files' checks and the autoplayer, so that none of them
// keeps a copy that could drift.

// The paddle: speed at full deflection of the stick and of the on-screen
// touch controls (units per second), and the axes it reads.
inline constexpr float kStickSpeed = 75;
inline constexpr float kTouchSpeed = 25;
inline constexpr std::string_view kStickAxis = "LeftStickHorizontal";
inline constexpr std::string_view kTouchAxis = "Horizontal";

// How far from a body's centre a ball hits, as an offset from -10 at its left
// edge to 10 at its right; the paddle pushes the ball sideways with this
// factor times the offset for one physics step, a grey brick with half that.
inline constexpr float kHitOffsetScale = 10;
inline constexpr float kPaddleForceFactor = 2;
inline constexpr float kGreyBlockForceFactor = 1;

// The walls' inner faces (there is no bottom wall), and the lowest a brick
// may reach, clear of the paddle's zone.
inline constexpr float kWallX = 16.6f;
inline constexpr float kTopWallY = 9.4f;
inline constexpr float kLowestBrickY = -5.f;

}  // namespace bb::field
