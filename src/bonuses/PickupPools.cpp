/*
 * Keeps the scene's pools of bombs, falling pickups and badges, and lends their entries to bricks.
 * fill creates and gathers the objects; the hand-out methods then scan for the first free one and
 * move it to the brick, answering null when there is none. Bombs and falling pickups must also
 * pass canGetBonus, while badges skip that check. Entries are never removed from a pool: their own
 * docked or inUse flag marks them as taken.
 */
#include "bonuses/PickupPools.h"

#include <string_view>

#include "bonuses/BallBonus.h"
#include "bonuses/Bomb.h"
#include "bonuses/Powerup.h"
#include "platform/core/Scene.h"

namespace bb {
namespace {

// Copies a pool's template `count` times at its creation point, then
// gathers every active object with the pool's tag (hand-placed ones too).
template <class T>
std::vector<T*> makePool(Scene& scene, std::string_view templateName, int count, Vec3 creationPoint,
                         std::string_view tag) {
  for (int i = 0; i < count; ++i) {
    if (!scene.instantiate(templateName, creationPoint)) break;  // reported once
  }
  std::vector<T*> pool;
  for (GameObject* object : scene.findAllWithTag(tag)) {
    // The tag alone is not enough: an object lacking the T component is skipped.
    if (T* entry = object->getComponent<T>()) pool.push_back(entry);
  }
  return pool;
}

constexpr std::string_view kBombTemplate = "bomb";
constexpr std::string_view kBallBonusTemplate = "BallBonus";
constexpr std::string_view kPowerupTemplate = "powerup";
constexpr std::string_view kPaddlePlusTemplate = "paddleincr_powerup";
constexpr std::string_view kPaddleMinusTemplate = "paddledecr_powerup";

}  // namespace

// Shares its constants with fill, so a template added there belongs in this list too.
std::vector<std::string_view> PickupPools::templates() {
  return {kBombTemplate, kBallBonusTemplate, kPowerupTemplate, kPaddlePlusTemplate, kPaddleMinusTemplate};
}

// Meant to run once per scene, because gathering goes by tag: with a hard limit of 5, a second run
// would copy 5 more bombs and collect all 10 that are active.
void PickupPools::fill(Scene& scene, int32_t hardLimit, int32_t badgesPerPickup) {
  _bombs = makePool<Bomb>(scene, kBombTemplate, hardLimit, {15, 15, 0}, "Bomb");
  _ballBonuses = makePool<BallBonus>(scene, kBallBonusTemplate, hardLimit, {5, 15, 0}, "BallBonus");
  _powerUps = makePool<Powerup>(scene, kPowerupTemplate, badgesPerPickup * hardLimit, {10, 15, 0}, "PowerUp");
  _paddlePluses = makePool<BallBonus>(scene, kPaddlePlusTemplate, hardLimit, {0, 15, 0}, "PaddlePlus");
  _paddleMinuses = makePool<BallBonus>(scene, kPaddleMinusTemplate, hardLimit, {-5, 15, 0}, "PaddleMinus");
}

// Returns a reference to the member itself, not a copy. With no default case, compilers can warn
// when a new PickupKind is left unhandled.
std::vector<BallBonus*>& PickupPools::pool(PickupKind kind) {
  switch (kind) {
    case PickupKind::PaddlePlus:
      return _paddlePluses;
    case PickupKind::PaddleMinus:
      return _paddleMinuses;
    case PickupKind::BallBonus:
      break;
  }
  return _ballBonuses;
}

Bomb* PickupPools::handOutBomb(Vec3 position) {
  if (!canGetBonus()) return nullptr;
  for (Bomb* bomb : _bombs) {
    if (bomb->docked) {
      bomb->move(position, false);
      return bomb;
    }
  }
  return nullptr;
}

// The allowance is tested before the kind is looked at, so reaching it refuses all three kinds
// even if their pools have free entries.
BallBonus* PickupPools::handOut(PickupKind kind, Vec3 position) {
  if (!canGetBonus()) return nullptr;
  for (BallBonus* bonus : pool(kind)) {
    if (!bonus->inUse) {
      bonus->move(position);
      return bonus;
    }
  }
  return nullptr;
}

Powerup* PickupPools::handOutBadge(Vec3 position) {
  for (Powerup* badge : _powerUps) {
    if (!badge->inUse) {
      badge->move(position);
      return badge;
    }
  }
  return nullptr;
}

void PickupPools::launch(BallBonus* bonus) {
  // Accepts the null that handOut may have answered.
  if (bonus) bonus->launchBonus();
}

void PickupPools::freezeFalling(bool freeze) {
  for (const std::vector<BallBonus*>* falling : {&_ballBonuses, &_paddlePluses, &_paddleMinuses}) {
    for (BallBonus* bonus : *falling) {
      // The same filter applies when unfreezing, so pickups still carried by a brick keep their
      // flag either way.
      if (bonus->inUse && !bonus->attachedToBrick) bonus->isFrozen = freeze;
    }
  }
}

}  // namespace bb
