#pragma once

namespace bb {

// Registers every behaviour class of the game with the registry, once.
void registerGameClasses();

}  // namespace bb
