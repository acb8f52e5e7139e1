#pragma once

namespace bb {

// Registers the older immediate-mode screens (MainMenu, BACKUPGameHUD) and
// the older HUD's screen-text views, once.
void registerLegacyClasses();

}  // namespace bb
