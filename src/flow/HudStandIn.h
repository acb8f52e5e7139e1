#pragma once
#include "platform/core/Math.h"

namespace bb {

class Brick;

// A HUD that runs a level session by rules of its own and draws it its own
// way: the older immediate-mode HUD. The play field only ever talks to the
// GameHUD on the object tagged "HUD"; when a stand-in is installed there
// (GameHUD::setStandIn), GameHUD leaves its own start, after-frame and pause
// work to the stand-in and passes on the calls below. It keeps what both
// HUDs share: the pickup pools with their count and allowance, the sound
// switch the paddle asks about, and the paddle's touch-control flag.
class HudStandIn {
 public:
  // A countable brick is gone; `brick` may be null.
  virtual void decreaseBlockCount(Vec3 position, Brick* brick) = 0;
  virtual bool isLevelComplete() const = 0;
  virtual void updateScoreView() = 0;
  // The last ball in play is lost and lives remain: the stand-in raises the
  // paddle's paused-for-death flag.
  virtual void playerDied() = 0;
  // The paddle raises the game-over and level-complete flags itself, right
  // after these calls.
  virtual void gameOver() = 0;
  virtual void levelComplete() = 0;

 protected:
  ~HudStandIn() = default;
};

}  // namespace bb
