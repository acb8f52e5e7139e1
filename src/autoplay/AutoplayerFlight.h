#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "play/FieldRules.h"

namespace bb {

class GameObject;

// What the autoplayer sees of the play field in one frame, in world units.
struct AutoplayView {
  struct Body {
    const GameObject* object = nullptr;
    Vec2 position;
    Vec2 velocity;
    Rect bounds;  // its collider's world-aligned box
  };

  float paddleX = 0;
  float paddleTop = -8.95f;
  float paddleHalf = 1.75f;  // half the drawn paddle's width: the bend is measured on it
  // The walls' inner faces.
  float left = -field::kWallX, right = field::kWallX, top = field::kTopWallY;
  float ballRadius = 0.35f;
  float ballMass = 1;
  std::vector<Body> balls;
  std::vector<Body> bricks;  // breakable and standing
  std::vector<Body> greys;
  std::vector<Body> wanted;    // falling pickups worth catching
  std::vector<Body> unwanted;  // falling pickups to keep away from

  // The range of the ball's centre between the walls, and the height of its
  // centre when it touches the paddle.
  float minX() const { return left + ballRadius; }
  float maxX() const { return right - ballRadius; }
  float contactY() const { return paddleTop + ballRadius; }
  // The sideways speed a hit `offset` from a body's centre adds (-10 at its
  // left edge, 10 at its right), for a body that pushes with `forcePerOffset`
  // x offset for one physics step.
  float bend(float offset, float forcePerOffset) const;
};

// How a ball's flight goes until it comes back down to the paddle's line
// (or time runs out).
struct Flight {
  int firstBrick = -1;  // index into AutoplayView::bricks of the first one it breaks; -1 when none
  int broken = 0;       // how many it breaks on the way (the run the score grows with)
  bool landed = false;  // it came back down to the paddle's line
  float seconds = 0;
  Vec2 end;  // where it ended, and its sideways speed there
  float endVx = 0;
};

// Follows a ball from `from` at `velocity` off the walls and grey bricks (which
// bend it like the game does, by where it hits them) for at most
// `maxSeconds`. Breakable bricks it meets it bounces off and, with
// `breaking`, breaks (they are out of the way afterwards); without, they stay,
// which is the better guess of where a ball already falling comes down.
Flight traceFlight(const AutoplayView& view, Vec2 from, Vec2 velocity, float maxSeconds, bool breaking);

}  // namespace bb
