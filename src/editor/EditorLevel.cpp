/*
 * Ties the editor's enums to the template names, legend codes and sprite paths used outside it,
 * and holds the starting speeds and the rule for mirroring a brick. Lookups by kind or pickup use
 * the enum's value as an index, so the tables must keep the enums' order.
 */
#include "editor/EditorLevel.h"

#include <array>

namespace bb {
namespace {

struct KindInfo {
  std::string_view templateName;
  std::string_view code;
  std::string_view sprite;
};

constexpr std::array<KindInfo, kBrickKindCount> kKinds = {{
    {"green brick", "G", "bricks/green"},
    {"red brick", "R", "bricks/red"},
    {"yellow brick", "Y", "bricks/yellow"},
    {"blue brick", "B", "bricks/blue"},
    {"purple brick", "P", "bricks/purple"},
    {"white brick", "W", "bricks/white"},
    {"black brick", "K", "bricks/black"},
    {"grey brick", "S", "bricks/grey"},
}};

constexpr std::array<std::string_view, kPickupCount> kPickupSprites = {
    "", "pickups/bomb", "pickups/lightsout", "pickups/ballbonus", "pickups/paddleplus", "pickups/paddleminus"};

}  // namespace

std::string_view templateOf(BrickKind kind) { return kKinds[static_cast<size_t>(kind)].templateName; }
std::string_view legendCodeOf(BrickKind kind) { return kKinds[static_cast<size_t>(kind)].code; }
std::string_view spriteOf(BrickKind kind) { return kKinds[static_cast<size_t>(kind)].sprite; }
std::string_view spriteOf(Pickup pickup) { return kPickupSprites[static_cast<size_t>(pickup)]; }

// Matches the whole name exactly; any other template gives no kind.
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
