/*
 * Holds the layer names and one 16-bit mask per layer, where a set bit means the two layers
 * collide. A name's position in the list is its index into the masks and its bit number.
 */
#include "platform/physics/CollisionLayers.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace bb {

CollisionLayers::CollisionLayers() : _names{std::string(kDefault)} { _masks.fill(0xFFFF); }

bool CollisionLayers::set(std::vector<std::string> names,
                          const std::vector<std::pair<std::string, std::string>>& pairsThatDoNotCollide) {
  if (std::find(names.begin(), names.end(), kDefault) == names.end())
    names.insert(names.begin(), std::string(kDefault));
  // Counted after "Default" was added, so 16 names without it make 17 and are refused.
  if (names.size() > kMaxLayers) {
    logProblem("physics layers: " + std::to_string(names.size()) + " layers, at most " + std::to_string(kMaxLayers));
    return false;
  }
  for (size_t i = 0; i < names.size(); ++i) {
    if (std::find(names.begin() + static_cast<std::ptrdiff_t>(i) + 1, names.end(), names[i]) != names.end()) {
      logProblem("physics layers: \"" + names[i] + "\" is listed twice");
      return false;
    }
  }
  auto index = [&](const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  };
  std::array<uint16_t, kMaxLayers> masks;
  masks.fill(0xFFFF);
  for (const auto& [first, second] : pairsThatDoNotCollide) {
    const int a = index(first), b = index(second);
    if (a < 0 || b < 0) {
      logProblem("physics layers: the pair \"" + first + "\" / \"" + second + "\" names an unknown layer");
      return false;
    }
    // Both directions are cleared to keep the masks symmetric: for layers 0 and 2, mask 0 becomes
    // 0xFFFB and mask 2 becomes 0xFFFE.
    masks[static_cast<size_t>(a)] &= static_cast<uint16_t>(~(1u << b));
    masks[static_cast<size_t>(b)] &= static_cast<uint16_t>(~(1u << a));
  }
  // Members change only after every check has passed, so a failed call leaves the old layers
  // whole.
  _names = std::move(names);
  _masks = masks;
  return true;
}

int CollisionLayers::indexOf(std::string_view name) const {
  auto it = std::find(_names.begin(), _names.end(), name);
  return it == _names.end() ? -1 : static_cast<int>(it - _names.begin());
}

// One direction is enough because set() clears both. Pass real indices only, not the -1 from
// indexOf.
bool CollisionLayers::collide(int a, int b) const { return (maskBits(a) & categoryBits(b)) != 0; }

}  // namespace bb
