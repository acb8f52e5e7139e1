/*
 * Holds the one registered level format maker; makeLevelFormat calls it, or gives null when none
 * is set.
 */
#include "platform/content/LevelFormat.h"

namespace bb {
namespace {

LevelFormatMaker& registered() {
  static LevelFormatMaker make;
  return make;
}

}  // namespace

void registerLevelFormat(LevelFormatMaker make) { registered() = std::move(make); }

std::unique_ptr<LevelFormat> makeLevelFormat() { return registered() ? registered()() : nullptr; }

}  // namespace bb
