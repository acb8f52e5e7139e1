#include "platform/runtime/Autoplayer.h"

#include <algorithm>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Engine.h"

namespace bb {
namespace {
constexpr const char* kSteeringAxis = "LeftStickHorizontal";
constexpr const char* kTouchAxis = "Horizontal";
constexpr float kPaddleSpeed = 75;  // units per second at full stick
constexpr float kFieldBottom = -11;
}  // namespace

void Autoplayer::steer(Engine& engine, float dt) {
  Scene* scene = engine.scene();
  Input& input = engine.input();
  GameObject* paddle = scene ? scene->findWithTag("Player") : nullptr;
  if (!paddle) {
    input.clearAxisOverride(kSteeringAxis);
    return;
  }
  // The lowest ball coming down; failing that, the lowest ball in the field.
  const GameObject* target = nullptr;
  float lowest = std::numeric_limits<float>::max();
  bool targetFalling = false;
  for (GameObject* ball : scene->findAllWithTag("Ball")) {
    const Vec3 p = ball->transform().position();
    if (p.y < kFieldBottom || p.y > 12) continue;  // lost, or parked above the field
    const auto* body = ball->getComponent<Rigidbody2D>();
    const bool falling = body && body->velocity().y < 0;
    if ((falling && !targetFalling) || (falling == targetFalling && p.y < lowest)) {
      target = ball;
      lowest = p.y;
      targetFalling = falling;
    }
  }
  if (--_framesToNewAim <= 0) {
    _aim = _random.range(-1.2f, 1.2f);
    _framesToNewAim = 90;
  }
  const float paddleX = paddle->transform().position().x;
  const float goal = target ? target->transform().position().x - _aim : 0.f;
  const float perFrame = kPaddleSpeed * std::max(dt, 1e-4f);
  const float stick = std::clamp((goal - paddleX) / perFrame, -1.f, 1.f);
  input.setAxisOverride(kSteeringAxis, stick);
  // Levels played with the on-screen controls read this axis instead.
  input.setVirtualAxis(kTouchAxis, stick);
}

}  // namespace bb
