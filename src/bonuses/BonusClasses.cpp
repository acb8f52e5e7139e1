/*
 * Binds four behaviour classes to the string names the global registry keeps for them, with a
 * static flag making repeat calls harmless.
 */
#include "bonuses/BonusClasses.h"

#include "bonuses/BallBonus.h"
#include "bonuses/Bomb.h"
#include "bonuses/FloatingNumber.h"
#include "bonuses/Powerup.h"

namespace bb {

void registerBonusClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::global();
  r.add<Bomb>("Bomb");
  r.add<BallBonus>("BallBonus");
  r.add<Powerup>("Powerup");
  r.add<FloatingNumber>("FloatingNumber");
}

}  // namespace bb
