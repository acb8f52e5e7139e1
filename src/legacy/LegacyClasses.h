#pragma once

namespace bb {

// Registers the older immediate-mode screens (MainMenu, BACKUPGameHUD), the
// older HUD's screen-text views and the skin preview (ShowSkin), once.
void registerLegacyClasses();

}  // namespace bb
