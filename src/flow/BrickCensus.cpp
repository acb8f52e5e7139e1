/*
 * Keeps a running count beside a list of the bricks themselves; removals lower both, and the list
 * overrules a count that reaches zero too early.
 */
#include "flow/BrickCensus.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Scene.h"
#include "play/Brick.h"
#include "play/PlayTags.h"

namespace bb {

void BrickCensus::take(const Scene& scene) {
  _blockCount = 0;
  _brickList.clear();
  for (std::string_view tag : kCountableBrickTags) {
    for (GameObject* object : scene.findAllWithTag(tag)) {
      if (Brick* brick = object->getComponent<Brick>()) {
        _brickList.push_back(brick);
        ++_blockCount;
      }
    }
  }
  _levelComplete = false;
}

void BrickCensus::remove(const Brick* brick) {
  if (brick) {
    if (auto it = std::find(_brickList.begin(), _brickList.end(), brick); it != _brickList.end()) _brickList.erase(it);
  }
  _blockCount = std::max(_blockCount - 1, 0);
  // A null brick lowers the count but leaves the list alone: with two bricks listed, two null
  // reports give 1, then 0, which becomes 2 again here.
  if (_blockCount == 0 && !_brickList.empty()) _blockCount = static_cast<int32_t>(_brickList.size());
}

void BrickCensus::settle() {
  if (_blockCount != 0) return;
  if (!_brickList.empty()) {
    _blockCount = static_cast<int32_t>(_brickList.size());
  } else {
    _levelComplete = true;
  }
}

}  // namespace bb
