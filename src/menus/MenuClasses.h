#pragma once

namespace bb {

// Registers the menu scenes' behaviour classes ("MainMenu46", "splash")
// with the registry; safe to call more than once.
void registerMenuClasses();

}  // namespace bb
