#pragma once
#include <string>
#include <vector>

#include "levels/LevelDefs.h"
#include "platform/content/Problems.h"
#include "platform/core/Math.h"

namespace bb {

// What the layout rules need of one brick of a level.
struct LaidBrick {
  int row = 0;
  int column = 0;
  Vec2 centre;
  Vec2 size;
  std::string tag;
  bool sideways = false;
  bool upDown = false;
  bool spins = false;
};

// The rules a level must keep for its bricks to play as drawn, which
// placing them alone does not show:
// - a brick that slides sideways has in its lane only bricks that turn it
//   (it would stick on the others), and none of those touching the lane from
//   above or below (it would turn on the touch);
// - the same for one going up and down, in its shaft; and the first brick
//   below its shaft is steel, or it would come down to the paddle once that
//   brick was gone;
// - a spinner sweeps a circle through its corners: nothing may be in it, and
//   it stays inside the walls, under the top wall and clear of the paddle;
// - at least one brick is countable, or the level is won before it starts.
// Each problem names the brick it is about, at its row of the grid.
void checkLayout(const LevelDef& level, const std::vector<LaidBrick>& bricks, Problems& problems);

// "row 3, column 5", as every level problem names a cell.
std::string cellName(int row, int column);

}  // namespace bb
