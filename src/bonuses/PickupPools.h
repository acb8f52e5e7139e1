#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace bb {

class BallBonus;
class Bomb;
class Powerup;
class Scene;

// The falling pickups, by kind.
enum class PickupKind { BallBonus, PaddlePlus, PaddleMinus };

// The pooled pickups of a level, by kind, with the one count of bombs and
// falling pickups out of the pools and the allowance that caps it. Filled
// once when the level starts; every hand-out answers a free pooled object
// placed at `position`, or null when the pool is dry or the allowance used
// up (badges do not count against it).
//
// The allowance itself belongs to the HUD that owns the pools (a scene-set
// field there); the pools read and set it through `allowance`.
class PickupPools {
 public:
  explicit PickupPools(int32_t& allowance) : _allowance(allowance) {}
  PickupPools(const PickupPools&) = delete;
  PickupPools& operator=(const PickupPools&) = delete;

  // Registers the pools' fields under `Owner`, in the order the state dump
  // has always listed them.
  template <class Owner>
  static void describeIn(ClassBuilder<Owner>& c, PickupPools Owner::*part);
  // The templates fill() copies.
  static std::vector<std::string_view> templates();

  // Copies each pickup template `hardLimit` times and the badge template
  // `badgesPerPickup` times as often, then gathers every object with the
  // pool's tag (hand-placed ones too).
  void fill(Scene& scene, int32_t hardLimit, int32_t badgesPerPickup);

  bool canGetBonus() const { return _bombsInPlay < _allowance; }
  void setAllowance(int32_t allowance) { _allowance = allowance; }
  Bomb* handOutBomb(Vec3 position);
  BallBonus* handOut(PickupKind kind, Vec3 position);
  Powerup* handOutBadge(Vec3 position);
  static void launch(BallBonus* bonus);
  // Only pickups that are falling stop; those still on bricks, parked ones,
  // bombs and badges stay as they are.
  void freezeFalling(bool freeze);

  // Bombs and falling pickups share one count of what is out of the pools.
  void takeOut() { ++_bombsInPlay; }
  void putBack() { --_bombsInPlay; }
  int32_t inPlay() const { return _bombsInPlay; }
  void countExplosion() { ++_bombsXploded; }
  int32_t explosions() const { return _bombsXploded; }

 private:
  std::vector<BallBonus*>& pool(PickupKind kind);

  int32_t& _allowance;
  int32_t _bombsXploded = 0;
  int32_t _bombsInPlay = 0;
  std::vector<Bomb*> _bombs;
  std::vector<BallBonus*> _ballBonuses;
  std::vector<Powerup*> _powerUps;
  std::vector<BallBonus*> _paddlePluses;
  std::vector<BallBonus*> _paddleMinuses;
};

template <class Owner>
void PickupPools::describeIn(ClassBuilder<Owner>& c, PickupPools Owner::*part) {
  c.field("_bombsXploded", part, &PickupPools::_bombsXploded);
  c.field("_bombsInPlay", part, &PickupPools::_bombsInPlay);
  c.field("_bombs", part, &PickupPools::_bombs);
  c.field("_ballBonuses", part, &PickupPools::_ballBonuses);
  c.field("_powerUps", part, &PickupPools::_powerUps);
  c.field("_paddlePluses", part, &PickupPools::_paddlePluses);
  c.field("_paddleMinuses", part, &PickupPools::_paddleMinuses);
  c.instantiates(templates());
}

}  // namespace bb
