#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/core/Services.h"

namespace bb {

// The main camera's behaviour. The play field reaches 16.6 units either side
// of x = 0: a screen wide enough to show it all keeps the camera still; a
// narrower one eases the camera after the paddle, never past the field's
// edges. shakeScreen shakes it for a while around the field's centre.
class CameraFollow : public Behaviour {
 public:
  static constexpr float kDistanceBetweenWalls = 16.6f;
  // The camera's travel is bounded a little wider than the walls.
  static constexpr float kTravelEdge = 16.65f;
  static constexpr float kFollowRate = 4;  // share of the gap closed per second

  static void describe(ClassBuilder<CameraFollow>& c);

  Transform* followTarget = nullptr;
  Vec3 cameraPosition;
  float followTargetX = 0;
  float verticalSize = 0;
  float horizontalSize = 0;
  float distanceBetweenWalls = 0;
  bool scrollingNeeded = false;
  float minX = 0;
  float maxX = 0;
  float duration = 0;
  float magnitude = 0;
  Vec3 OGoriginal;

  // Starts the "Shake" routine with this length (seconds) and strength (units).
  void shakeScreen(float dur, float mag);
  // Registered as "Shake".
  Routine shake();

  void onStart() override;
  void onAfterFrame() override;

 private:
  // Works out from the screen's shape whether the camera must scroll, and
  // how far; again whenever the window is resized or the phone turned.
  void measure();

  Transform* _transform = nullptr;
  Screen _measuredFor;
};

}  // namespace bb
