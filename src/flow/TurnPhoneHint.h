#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace bb {

class Canvas;
class GameHUD;

// The "turn your phone" hint of a level, on the hint's own canvas: shown
// while the screen is taller than wide and the level is played by touch
// (the HUD's on-screen controls are up: a touch screen, or a first touch),
// hidden as soon as the phone lies on its side. The level goes on under it:
// the camera follows the paddle in portrait, so a player who keeps the
// phone upright can still play, and turning it never costs a ball to a
// pause that was not asked for. The hint takes no touches.
class TurnPhoneHint : public Behaviour {
 public:
  static void describe(ClassBuilder<TurnPhoneHint>& c);

  GameHUD* hud = nullptr;  // scene-set: whose touch controls tell a touch player

  void onStart() override;
  void onAfterFrame() override;

 private:
  bool wanted() const;

  Canvas* _canvas = nullptr;
};

}  // namespace bb
