#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bb {

// Named collision layers and which pairs of them collide. "Default" is always
// layer 0; by default every layer collides with every other. Each layer maps
// to one Box2D category bit, so there are at most 16.
class CollisionLayers {
 public:
  static constexpr int kMaxLayers = 16;
  static constexpr std::string_view kDefault = "Default";

  CollisionLayers();

  // Replaces the layers. "Default" is added first when `names` leaves it out.
  // Returns false and keeps the old layers (after logging why) when there are
  // too many names, a name repeats, or a pair names an unknown layer.
  bool set(std::vector<std::string> names,
           const std::vector<std::pair<std::string, std::string>>& pairsThatDoNotCollide);

  // -1 for a name that is not a layer.
  int indexOf(std::string_view name) const;
  const std::vector<std::string>& names() const { return _names; }
  bool collide(int a, int b) const;

  uint16_t categoryBits(int index) const { return static_cast<uint16_t>(1u << index); }
  uint16_t maskBits(int index) const { return _masks[static_cast<size_t>(index)]; }

 private:
  std::vector<std::string> _names;
  std::array<uint16_t, kMaxLayers> _masks{};
};

}  // namespace bb
