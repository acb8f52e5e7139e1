/*
 * Judges from the bricks' starting places whether the moving ones have room to move. checkLayout
 * makes a LayoutRules for one call, and its run sends each spinning, sliding or climbing brick to
 * the check for that motion, which compares it with all the others. The bricks are only read; the
 * outcome is the messages added to Problems.
 */
#include "levels/LevelLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "play/FieldRules.h"
#include "play/PlayTags.h"

namespace bb {
namespace {

// Bricks closer than this are touching, not apart (the grid's rounding).
constexpr float kTouch = 0.01f;

// Spans must share more than kTouch: 0 to 2.4 and 2.4 to 4.8 merely meet, so they do not overlap.
bool overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 - kTouch && b0 < a1 - kTouch; }

// "the blue brick", "the steel brick": a tag as a player calls the brick.
std::string brickWord(const std::string& tag) {
  if (tag == kGreyBlockTag) return "the steel brick";
  // Takes the first word of the tag, or all of it if it has no space: "Blue Block" becomes "the
  // blue brick".
  std::string colour = tag.substr(0, tag.find(' '));
  std::transform(colour.begin(), colour.end(), colour.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "the " + (colour.empty() ? std::string("unnamed") : colour) + " brick";
}

std::string at(const LaidBrick& b) { return cellName(b.row, b.column); }

// Holds references only, so the level, bricks and problems must outlive it.
class LayoutRules {
 public:
  LayoutRules(const LevelDef& level, const std::vector<LaidBrick>& bricks, Problems& problems)
      : _level(level), _bricks(bricks), _problems(problems) {}

  void run() {
    for (const LaidBrick& b : _bricks) {
      // Spinning comes first, so a spinner that also moves is checked only as a spinner.
      if (b.spins) {
        checkSpinner(b);
      } else if (b.sideways && !b.upDown) {
        checkSlider(b);
      } else if (b.upDown && !b.sideways) {
        checkShaft(b);
      }
    }
    // Also fails for a level without bricks, as any_of is false on an empty list.
    const bool countable =
        std::any_of(_bricks.begin(), _bricks.end(), [](const LaidBrick& b) { return isCountableBrickTag(b.tag); });
    if (!countable) {
      _problems.add(_level.file, "/grid", "no countable brick: a level needs at least one brick that is not steel");
    }
  }

 private:
  void report(const LaidBrick& b, const std::string& problem) {
    // A negative row turns into a huge unsigned number, so it too falls back to the grid as a
    // whole.
    const auto row = static_cast<size_t>(b.row);
    if (row < _level.rowValues.size())
      _problems.add(_level.rowValues[row], problem);
    else
      _problems.add(_level.file, "/grid", problem);
  }

  void checkSpinner(const LaidBrick& b) {
    const Vec2 half = b.size * 0.5f;
    // Half the diagonal: a brick of 2.4 by 1 reaches 1.3 from its centre.
    const float reach = std::hypot(half.x, half.y);
    const std::string who = "the spinning brick at " + at(b);
    for (const LaidBrick& o : _bricks) {
      // Compares addresses, which works because b is itself an element of _bricks.
      if (&o == &b) continue;
      // Distance from the spinner's centre to the nearest point of the other box, 0 on an axis
      // where the box spans the centre. For bricks of 2.4 by 1, a neighbour 2.4 to the side is 1.2
      // away, within the reach of 1.3, while one two rows of 1 up is 1.5 away and clear.
      const float dx = std::max(std::abs(o.centre.x - b.centre.x) - o.size.x * 0.5f, 0.f);
      const float dy = std::max(std::abs(o.centre.y - b.centre.y) - o.size.y * 0.5f, 0.f);
      if (std::hypot(dx, dy) <= reach) report(b, who + " has no room to turn: " + brickWord(o.tag) + " at " + at(o));
    }
    if (std::abs(b.centre.x) + reach > field::kWallX) report(b, who + " sweeps into a side wall as it turns");
    if (b.centre.y + reach > field::kTopWallY) report(b, who + " sweeps into the top wall as it turns");
    if (b.centre.y - reach < field::kLowestBrickY) report(b, who + " sweeps down to the paddle's zone as it turns");
  }

  void checkSlider(const LaidBrick& b) {
    const std::string who = "the sliding brick at " + at(b);
    for (const LaidBrick& o : _bricks) {
      if (&o == &b) continue;
      // Distance along the lane plays no part: a brick at the far end counts like a neighbour.
      if (sameRow(b, o) && !turnsMovers(o.tag))
        report(b, who + " would stick on " + brickWord(o.tag) + " at " + at(o) + " in its lane");
      if (touchesRow(b, o) && turnsMovers(o.tag))
        report(b, who + " would turn on " + brickWord(o.tag) + " at " + at(o) + " beside its lane");
    }
  }

  void checkShaft(const LaidBrick& b) {
    const std::string who = "the brick going up and down at " + at(b);
    const LaidBrick* below = nullptr;
    for (const LaidBrick& o : _bricks) {
      if (&o == &b) continue;
      if (sameColumn(b, o) && !turnsMovers(o.tag))
        report(b, who + " would stick on " + brickWord(o.tag) + " at " + at(o) + " in its shaft");
      // Unlike the slider's check, this looks only at bricks level with the starting place, not
      // along the whole shaft.
      if (touchesColumn(b, o) && sameRow(b, o) && turnsMovers(o.tag))
        report(b, who + " would turn on " + brickWord(o.tag) + " at " + at(o) + " beside its shaft");
      // Keeps the highest of the bricks lower down in the column, which is the first one met on
      // the way down.
      if (o.centre.y < b.centre.y && sameColumn(b, o) && (!below || o.centre.y > below->centre.y)) below = &o;
    }
    if (!below || below->tag != kGreyBlockTag) report(b, who + " has no steel brick under its shaft");
  }

  static bool sameRow(const LaidBrick& a, const LaidBrick& b) {
    return overlaps(a.centre.y - a.size.y * 0.5f, a.centre.y + a.size.y * 0.5f, b.centre.y - b.size.y * 0.5f,
                    b.centre.y + b.size.y * 0.5f);
  }
  static bool sameColumn(const LaidBrick& a, const LaidBrick& b) {
    return overlaps(a.centre.x - a.size.x * 0.5f, a.centre.x + a.size.x * 0.5f, b.centre.x - b.size.x * 0.5f,
                    b.centre.x + b.size.x * 0.5f);
  }
  static bool touchesRow(const LaidBrick& a, const LaidBrick& b) {
    // True when the edges meet within kTouch, from above or below; bricks 1 high touch at 1 apart,
    // not at 2. sameRow needs a deeper overlap, so a brick is either in the lane or beside it.
    return std::abs(std::abs(b.centre.y - a.centre.y) - (a.size.y + b.size.y) * 0.5f) < kTouch;
  }
  static bool touchesColumn(const LaidBrick& a, const LaidBrick& b) {
    return std::abs(std::abs(b.centre.x - a.centre.x) - (a.size.x + b.size.x) * 0.5f) < kTouch;
  }

  const LevelDef& _level;
  const std::vector<LaidBrick>& _bricks;
  Problems& _problems;
};

}  // namespace

// Numbers are printed as given, and the grid counts from 0, so the top left cell is "row 0, column
// 0".
std::string cellName(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

void checkLayout(const LevelDef& level, const std::vector<LaidBrick>& bricks, Problems& problems) {
  LayoutRules(level, bricks, problems).run();
}

}  // namespace bb
