/*
 * Steers the paddle by pointer: each frame the mouse and touches are reduced to one target x, and
 * the gap from the paddle to it becomes a deflection on the axis the paddle reads afterwards. A
 * steering finger outranks the mouse. An axis once written stays held until release drops it, so
 * the two hold flags must mirror what was set.
 */
#include "play/PaddlePointer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "play/FieldRules.h"

namespace bb {
namespace {
constexpr float kArrived = 0.01f;  // world units: close enough to let go
}  // namespace

void PaddlePointer::steer(Input& input, Scene& scene, float paddleX, bool live, bool touchControls) {
  const Camera* camera = Camera::main(scene);
  const UiSystem* ui = scene.findSystem<UiSystem>();
  auto onField = [&](Vec2 p) { return !ui || !ui->handlerAt(p); };

  if (input.anyKeyDown()) _mouseTarget.reset();
  if (camera && input.mouseMoved() && onField(input.mousePosition())) {
    _mouseTarget = camera->screenToWorld(input.mousePosition()).x;
  }
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.touch(i);
    if (t.fingerId == kMouseFingerId) continue;  // the held mouse button, steered above
    if (t.phase == TouchPhase::Began) {
      _touchSeen = true;
      // The first finger to land on the field steers until it lifts; others are ignored meanwhile,
      // though they still count as a touch seen.
      if (!_finger && camera && onField(t.position)) _finger = t.fingerId;
    }
    if (!_finger || *_finger != t.fingerId) continue;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      _finger.reset();
    } else if (camera && (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)) {
      // Only where the finger went: a camera that follows the paddle would
      // otherwise carry a resting finger's point along with it.
      _fingerTarget = camera->screenToWorld(t.position).x;
    }
  }

  const std::optional<float> target = _finger ? std::optional<float>(_fingerTarget) : _mouseTarget;
  const float dt = scene.services().time.deltaTime;
  if (!target || !live || dt <= 0) {
    release(input);
    return;
  }
  const float gap = *target - paddleX;
  if (!_finger && std::abs(gap) < kArrived) {
    _mouseTarget.reset();
    release(input);
    return;
  }
  const float speed = touchControls ? field::kTouchSpeed : field::kStickSpeed;
  // The deflection that would close the gap in exactly one frame, capped at full speed. At speed
  // 75 and a 0.02 s frame the reach is 1.5 units: a gap of 0.75 gives 0.5, a gap of -6 gives -1.
  const float value = std::clamp(gap / (speed * dt), -1.f, 1.f);
  if (touchControls) {
    input.setVirtualAxis(std::string(field::kTouchAxis), value);
    _holdsTouchAxis = true;
  } else {
    input.setAxisOverride(field::kStickAxis, value);
    _holdsStickAxis = true;
  }
}

// Touches only an axis that steer wrote itself, so values from other sources stay as they are.
void PaddlePointer::release(Input& input) {
  if (_holdsStickAxis) input.clearAxisOverride(field::kStickAxis);
  if (_holdsTouchAxis) input.setVirtualAxis(std::string(field::kTouchAxis), 0);
  _holdsStickAxis = _holdsTouchAxis = false;
}

bool PaddlePointer::takeFirstTouch() { return std::exchange(_touchSeen, false); }

}  // namespace bb
