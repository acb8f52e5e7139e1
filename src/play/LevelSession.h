#pragma once
#include "platform/core/Math.h"

namespace bb {

class Brick;

// What the play field tells the level session and asks of it: a countable
// brick is gone, the score changed, the last ball in play is lost, the level
// is won or lost. GameHUD runs the session of a level; an older HUD may take
// it over (see FieldLinks).
class LevelSession {
 public:
  // A countable brick is gone; `brick` may be null.
  virtual void decreaseBlockCount(Vec3 position, Brick* brick) = 0;
  virtual bool isLevelComplete() const = 0;
  // Shows the paddle's score as it is now.
  virtual void updateScoreView() = 0;
  // The last ball in play is lost and lives remain: the session raises the
  // paddle's paused-for-death flag.
  virtual void playerDied() = 0;
  // The paddle raises its game-over and level-complete flags itself, right
  // after these calls.
  virtual void gameOver() = 0;
  virtual void levelComplete() = 0;

 protected:
  ~LevelSession() = default;
};

}  // namespace bb
