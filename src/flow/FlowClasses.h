#pragma once

namespace bb {

// Registers GameHUD and the turn-your-phone hint, once.
void registerFlowClasses();

}  // namespace bb
