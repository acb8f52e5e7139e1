#pragma once

#include "soundgen/dsp/Signal.h"

// Recipes for the game's sound effects. Each returns the raw sound; the
// catalogue masters it (DC, edge fades, level) before it is written.
namespace bb::soundgen::sounds {

// Ball contacts (ImpactSounds.cpp)
Mono plink1();  // ball on the paddle
Mono plink2();  // ball breaks a brick
Mono plonk();   // ball on a wall, a steel brick or another ball

// Interface (InterfaceSounds.cpp)
Mono button();
Mono menuSelect();
Mono countdownShort();
Mono countdownLong();
Mono lightSwitch();

// Game events (EventSounds.cpp)
Mono ballDown();
Mono explosion();
Mono grow();
Mono shrink();

// Little tunes (Jingles.cpp)
Mono gameOver();
Mono powerUp();
Mono hiScore();

}  // namespace bb::soundgen::sounds
