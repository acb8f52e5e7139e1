#pragma once
#include <mutex>

namespace bb {

// Held while an SDL subsystem starts. SDL's start-up keeps shared state
// without locks of its own, and the sound device opens on a worker thread
// while the main thread may start others (the gamepad after the first frame).
std::mutex& sdlSubsystemLock();

}  // namespace bb
