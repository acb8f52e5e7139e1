#include "play/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "play/PlayTags.h"

namespace bb {
namespace {
constexpr int kFirstLevelBuildIndex = 2;  // 0 splash, 1 menu
}  // namespace

void CameraFollow::describe(ClassBuilder<CameraFollow>& c) {
  c.field("followTarget", &CameraFollow::followTarget)
      .field("cameraPosition", &CameraFollow::cameraPosition)
      .field("followTargetX", &CameraFollow::followTargetX)
      .field("verticalSize", &CameraFollow::verticalSize)
      .field("horizontalSize", &CameraFollow::horizontalSize)
      .field("distanceBetweenWalls", &CameraFollow::distanceBetweenWalls)
      .field("scrollingNeeded", &CameraFollow::scrollingNeeded)
      .field("minX", &CameraFollow::minX)
      .field("maxX", &CameraFollow::maxX)
      .field("duration", &CameraFollow::duration)
      .field("magnitude", &CameraFollow::magnitude)
      .field("OGoriginal", &CameraFollow::OGoriginal)
      .field("_transform", &CameraFollow::_transform)
      .routine("Shake", &CameraFollow::shake);
}

void CameraFollow::onStart() {
  if (scene().buildIndex() >= kFirstLevelBuildIndex) {
    if (GameObject* paddle = scene().findWithTag(kPlayerTag)) followTarget = &paddle->transform();
  }
  cameraPosition = {};
  const Camera* camera = Camera::main(scene());
  verticalSize = camera ? camera->orthographicSize() : 0.f;
  distanceBetweenWalls = kDistanceBetweenWalls;
  _transform = &transform();
  measure();
}

void CameraFollow::measure() {
  const Screen screen = services().screen;
  _measuredFor = screen;
  const bool wasScrolling = scrollingNeeded;
  horizontalSize = verticalSize * (static_cast<float>(screen.width) / static_cast<float>(screen.height));
  scrollingNeeded = horizontalSize < kDistanceBetweenWalls;
  minX = horizontalSize - kTravelEdge;
  maxX = kTravelEdge - horizontalSize;
  // Wide enough again: the whole field shows from its centre.
  if (wasScrolling && !scrollingNeeded && _transform) {
    const Vec3 now = _transform->position();
    _transform->setPosition({0, now.y, now.z});
  }
}

void CameraFollow::onAfterFrame() {
  const Screen screen = services().screen;
  if (screen.width != _measuredFor.width || screen.height != _measuredFor.height) measure();
  if (scrollingNeeded && followTarget) {
    followTargetX = followTarget->position().x;
    const Vec3 now = _transform->position();
    cameraPosition = {std::clamp(followTargetX, minX, maxX), now.y, now.z};
    const float t = std::min(kFollowRate * services().time.deltaTime, 1.f);
    _transform->setPosition(lerp(now, cameraPosition, t));
  }
  OGoriginal = _transform->position();
}

void CameraFollow::shakeScreen(float dur, float mag) {
  duration = dur;
  magnitude = mag;
  startRoutine("Shake");
}

// The offsets are taken from the field's centre, not from where the camera
// stood; the last quarter fades the strength out, so a still camera always
// ends a shake where the last after-frame step left it. While it shakes the
// camera zooms in by as much as it may stray, so the shaken view stays inside
// the still one and never shows past the walls' outer edges.
Routine CameraFollow::shake() {
  return Routine([this] {
    Camera* camera = gameObject().getComponent<Camera>();
    return Routine::Step([this, camera, start = _transform->position(), elapsed = 0.f]() mutable {
      if (elapsed >= duration) {
        _transform->setPosition(OGoriginal);
        if (camera && verticalSize > 0) camera->setOrthographicSize(verticalSize);
        return Routine::Next::Done;
      }
      elapsed += services().time.deltaTime;
      const float percentComplete = elapsed / duration;
      const float damper = 1 - std::clamp(4 * percentComplete - 3, 0.f, 1.f);
      Random& random = services().cosmeticRandom;
      const float x = (2 * random.value() - 1) * magnitude * damper;
      const float y = (2 * random.value() - 1) * magnitude * damper;
      _transform->setPosition({x, y, start.z});
      if (camera && verticalSize > 0) {
        camera->setOrthographicSize(std::max(verticalSize - std::abs(magnitude) * damper, verticalSize / 2));
      }
      return Routine::Next::Frame;
    });
  });
}

}  // namespace bb
