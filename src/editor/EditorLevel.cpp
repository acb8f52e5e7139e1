#include "editor/EditorLevel.h"

#include <array>

namespace bb {
namespace {

struct KindInfo {
  std::string_view templateName;
  std::string_view code;
  std::string_view name;
};

constexpr std::array<KindInfo, kBrickKindCount> kKinds = {{
    {"green brick", "G", "green"},
    {"red brick", "R", "red"},
    {"yellow brick", "Y", "yellow"},
    {"blue brick", "B", "blue"},
    {"purple brick", "P", "purple"},
    {"white brick", "W", "white"},
    {"black brick", "K", "black"},
    {"grey brick", "S", "steel"},
}};

constexpr std::array<std::string_view, kMotionCount> kMotionNames = {"still", "slides sideways", "slides up and down",
                                                                     "spins"};
constexpr std::array<std::string_view, kPickupCount> kPickupNames = {"no pickup",  "bomb",        "lights-out bomb",
                                                                     "extra ball", "paddle plus", "paddle minus"};

}  // namespace

std::string_view templateOf(BrickKind kind) { return kKinds[static_cast<size_t>(kind)].templateName; }
std::string_view legendCodeOf(BrickKind kind) { return kKinds[static_cast<size_t>(kind)].code; }
std::string_view nameOf(BrickKind kind) { return kKinds[static_cast<size_t>(kind)].name; }
std::string_view nameOf(Motion motion) { return kMotionNames[static_cast<size_t>(motion)]; }
std::string_view nameOf(Pickup pickup) { return kPickupNames[static_cast<size_t>(pickup)]; }

std::optional<BrickKind> kindOfTemplate(std::string_view templateName) {
  for (size_t i = 0; i < kKinds.size(); ++i) {
    if (kKinds[i].templateName == templateName) return static_cast<BrickKind>(i);
  }
  return std::nullopt;
}

float defaultSpeed(Motion motion) {
  switch (motion) {
    case Motion::Sideways:
      return 3.5f;
    case Motion::UpDown:
      return 2.2f;
    case Motion::Spins:
      return 110;
    case Motion::Still:
      break;
  }
  return 0;
}

EditorBrick mirroredBrick(const EditorBrick& brick) {
  EditorBrick other = brick;
  if (brick.motion == Motion::Sideways || brick.motion == Motion::Spins) other.speed = -brick.speed;
  return other;
}

}  // namespace bb
