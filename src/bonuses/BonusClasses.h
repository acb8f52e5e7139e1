#pragma once

namespace bb {

// Registers Bomb, BallBonus, Powerup and FloatingNumber, once.
void registerBonusClasses();

}  // namespace bb
