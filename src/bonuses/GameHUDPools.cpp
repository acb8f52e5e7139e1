/*
 * Builds the HUD's pools of bombs, falling pickups and badges, and hands their objects out to
 * bricks. fillPools must run first, since the hand-out methods only search what it gathered. A
 * request for a bomb or pickup passes canGetBonus, then takes the first free entry and moves it
 * into place; the entry's own flag, docked or inUse, tells whether it is free. Nothing here raises
 * the shared count during a hand-out: that comes through the incr and decr methods.
 */
#include <string_view>
#include <vector>

#include "bonuses/BallBonus.h"
#include "bonuses/Bomb.h"
#include "bonuses/Powerup.h"
#include "flow/GameHUD.h"
#include "platform/core/Scene.h"

namespace bb {
namespace {

// Copies a pool's template `count` times at its creation point, then
// gathers every active object with the pool's tag (hand-placed ones too).
template <class T>
std::vector<T*> makePool(Scene& scene, std::string_view templateName, int count, Vec3 creationPoint,
                         std::string_view tag) {
  for (int i = 0; i < count; ++i) {
    // A failed copy ends only the copying; objects already in the scene are still gathered below.
    if (!scene.instantiate(templateName, creationPoint)) break;  // reported once
  }
  std::vector<T*> pool;
  for (GameObject* object : scene.findAllWithTag(tag)) {
    // Tagged objects without a T are left out, so a pool holds no null entries.
    if (T* entry = object->getComponent<T>()) pool.push_back(entry);
  }
  return pool;
}

BallBonus* firstFree(const std::vector<BallBonus*>& pool) {
  for (BallBonus* bonus : pool) {
    if (!bonus->inUse) return bonus;
  }
  return nullptr;
}

}  // namespace

// Badges are scaled by the number a pickup may need: with a hard limit of 4 and 2 badges per
// pickup, 8 are copied, against 4 of each other kind.
void GameHUD::fillPools(int32_t badgesPerPickup) {
  Scene& s = scene();
  _bombs = makePool<Bomb>(s, "bomb", powerupsHardLimit, {15, 15, 0}, "Bomb");
  _ballBonuses = makePool<BallBonus>(s, "BallBonus", powerupsHardLimit, {5, 15, 0}, "BallBonus");
  _powerUps = makePool<Powerup>(s, "powerup", badgesPerPickup * powerupsHardLimit, {10, 15, 0}, "PowerUp");
  _paddlePluses = makePool<BallBonus>(s, "paddleincr_powerup", powerupsHardLimit, {0, 15, 0}, "PaddlePlus");
  _paddleMinuses = makePool<BallBonus>(s, "paddledecr_powerup", powerupsHardLimit, {-5, 15, 0}, "PaddleMinus");
  recomputeAllowance();
}

// The comparison is strict: with 3 allowed, counts 0 to 2 pass and 3 refuses.
bool GameHUD::canGetBonus() const { return _bombsInPlay < noOfBombsAtOnceAllowed; }

// Null means either that the allowance is used up or that no bomb is docked, so callers must
// expect it. Passing false to move clears docked, which keeps the next search from picking the
// same bomb.
Bomb* GameHUD::gimmeaBomb(Vec3 position) {
  if (!canGetBonus()) return nullptr;
  for (Bomb* bomb : _bombs) {
    if (bomb->docked) {
      bomb->move(position, false);
      return bomb;
    }
  }
  return nullptr;
}

BallBonus* GameHUD::gimmeaBallBonus(Vec3 position) {
  if (!canGetBonus()) return nullptr;
  BallBonus* bonus = firstFree(_ballBonuses);
  if (bonus) bonus->move(position);
  return bonus;
}

BallBonus* GameHUD::gimmeaPaddlePlusBonus(Vec3 position) {
  if (!canGetBonus()) return nullptr;
  BallBonus* bonus = firstFree(_paddlePluses);
  if (bonus) bonus->move(position);
  return bonus;
}

BallBonus* GameHUD::gimmeaPaddleMinusBonus(Vec3 position) {
  if (!canGetBonus()) return nullptr;
  BallBonus* bonus = firstFree(_paddleMinuses);
  if (bonus) bonus->move(position);
  return bonus;
}

// Badges do not count against the allowance.
Powerup* GameHUD::gimmeaPowerup(Vec3 position) {
  for (Powerup* badge : _powerUps) {
    if (!badge->inUse) {
      badge->move(position);
      return badge;
    }
  }
  return nullptr;
}

void GameHUD::launchBallBonus(BallBonus* bonus) {
  if (bonus) bonus->launchBonus();
}
void GameHUD::launchPaddlePlusBonus(BallBonus* bonus) {
  if (bonus) bonus->launchBonus();
}
void GameHUD::launchPaddleMinusBonus(BallBonus* bonus) {
  if (bonus) bonus->launchBonus();
}

// Only pickups that are falling stop; those still on bricks, parked ones,
// bombs and badges stay as they are.
void GameHUD::freezeBonuses(bool freeze) {
  // The list holds pointers because an initializer list of vectors would copy them.
  for (const std::vector<BallBonus*>* pool : {&_ballBonuses, &_paddlePluses, &_paddleMinuses}) {
    for (BallBonus* bonus : *pool) {
      if (bonus->inUse && !bonus->attachedToBrick) bonus->isFrozen = freeze;
    }
  }
}

// Bombs and falling pickups share one count of what is out of the pools.
void GameHUD::incrBombsInPlay() { ++_bombsInPlay; }
void GameHUD::decrBombsInPlay() { --_bombsInPlay; }
int32_t GameHUD::getBombsInPlay() const { return _bombsInPlay; }
void GameHUD::incrBallBonusesInPlay() { ++_bombsInPlay; }
void GameHUD::decrBallBonusesInPlay() { --_bombsInPlay; }
int32_t GameHUD::getBallBonusesInPlay() const { return _bombsInPlay; }
void GameHUD::increaseXplodedBombs() { ++_bombsXploded; }
int32_t GameHUD::getXplodedBombs() const { return _bombsXploded; }

}  // namespace bb
