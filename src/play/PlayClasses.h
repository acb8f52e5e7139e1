#pragma once

namespace bb {

// Registers Player, Ball, Brick and CameraFollow, once.
void registerPlayClasses();

}  // namespace bb
