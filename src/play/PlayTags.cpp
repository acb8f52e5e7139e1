#include "play/PlayTags.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/core/Tags.h"

namespace bb {

bool isCountableBrickTag(std::string_view tag) {
  return std::find(std::begin(kCountableBrickTags), std::end(kCountableBrickTags), tag) !=
         std::end(kCountableBrickTags);
}

void registerGameTags() {
  registerTags({kPlayerTag, kHudTag, kBallTag, kTopWallTag, kLeftWallTag, kRightWallTag,  // there is no bottom wall
                kGreyBlockTag});                                                           // deflects balls, never breaks
  for (std::string_view brick : kCountableBrickTags) registerTag(brick);
  registerTags({"Bomb", "BallBonus", "PaddlePlus", "PaddleMinus",  // pickups
                "PowerUp",                                         // the badge on a brick that holds a pickup
                kWallHitEffect, kBallXplosionEffect});              // effects (brick bursts carry the brick tags)
  for (int digit = 0; digit <= 9; ++digit) registerTag("number" + std::to_string(digit));
}

}  // namespace bb
