/*
 * Hands callers one shared mutex.
 */
#include "platform/sdl/SdlSubsystems.h"

namespace bb {

std::mutex& sdlSubsystemLock() {
  // Made on first call; C++ makes that thread-safe.
  static std::mutex lock;
  return lock;
}

}  // namespace bb
