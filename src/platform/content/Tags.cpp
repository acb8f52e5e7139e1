#include "platform/content/Tags.h"

#include <algorithm>

namespace bb {

const std::vector<std::string>& knownTags() {
  static const std::vector<std::string> tags = {
      "Player",          // the paddle
      "Ball",
      "Brick",
      "Wall",
      "Floor",           // the area below the paddle where balls are lost
      "Pickup",          // falling bonuses and penalties
      "Bomb",
      "Explosion",
      "MainCamera",
      "GameController",
      "HUD",
      "Respawn",         // where a new ball is served from
      "Finish",
      "EditorOnly",      // helpers that the game ignores
  };
  return tags;
}

bool isKnownTag(std::string_view tag) {
  const auto& tags = knownTags();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace bb
