/*
 * Registers the game's tags and then the four play behaviours under their names; a static flag
 * makes later calls return at once.
 */
#include "play/PlayClasses.h"

#include "play/Ball.h"
#include "play/Brick.h"
#include "play/CameraFollow.h"
#include "play/PlayTags.h"
#include "play/Player.h"

namespace bb {

void registerPlayClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  registerGameTags();
  Registry& r = Registry::global();
  r.add<Player>("Player");
  r.add<Ball>("Ball");
  r.add<Brick>("Brick");
  r.add<CameraFollow>("CameraFollow");
}

}  // namespace bb
