#include "platform/content/Tags.h"

#include <algorithm>

namespace bb {

const std::vector<std::string>& knownTags() {
  static const std::vector<std::string> tags = [] {
    // clang-format off
    std::vector<std::string> list = {
        "Player", "HUD", "Ball",
        "Top Wall", "Left Wall", "Right Wall",            // there is no bottom wall
        "Grey Block",                                     // deflects balls, never breaks
        "Green Block", "Red Block", "Yellow Block", "Blue Block", "Purple Block", "White Block", "Black Block",
        "Bomb", "BallBonus", "PaddlePlus", "PaddleMinus",  // pickups
        "PowerUp",                                        // the badge on a brick that holds a pickup
        "Wall Hit", "Ball Xplosion",                      // effects (brick bursts carry the brick tags)
    };
    // clang-format on
    for (int digit = 0; digit <= 9; ++digit) list.push_back("number" + std::to_string(digit));
    return list;
  }();
  return tags;
}

bool isKnownTag(std::string_view tag) {
  const auto& tags = knownTags();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace bb
