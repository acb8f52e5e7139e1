#pragma once

namespace bb {

// Registers GameHUD, once.
void registerFlowClasses();

}  // namespace bb
