#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Registry.h"

namespace bb {

class Brick;
class Scene;

// The level session's count of the bricks still to break, and whether the
// level is won. Only real bricks count: the brick-burst effects carry the
// same tags. The count may run ahead of the bricks really left (a brick
// reported without itself); it is put right from the list before the level
// is called won.
class BrickCensus {
 public:
  // Registers the three fields under `Owner`'s names for them.
  template <class Owner>
  static void describeCount(ClassBuilder<Owner>& c, BrickCensus Owner::*part) {
    c.field("_blockCount", part, &BrickCensus::_blockCount);
    c.field("_levelComplete", part, &BrickCensus::_levelComplete);
  }
  template <class Owner>
  static void describeList(ClassBuilder<Owner>& c, BrickCensus Owner::*part) {
    c.field("_brickList", part, &BrickCensus::_brickList);
  }

  // Every object with a countable tag that carries a Brick; not won yet.
  void take(const Scene& scene);
  // A countable brick is gone; `brick` may be null.
  void remove(const Brick* brick);
  // After every frame: a count at 0 is put right from the list, and with no
  // brick left the level is won.
  void settle();

  int32_t count() const { return _blockCount; }
  bool complete() const { return _levelComplete; }

 private:
  int32_t _blockCount = 0;
  bool _levelComplete = false;
  std::vector<Brick*> _brickList;
};

}  // namespace bb
