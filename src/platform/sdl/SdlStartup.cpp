#include "platform/sdl/SdlStartup.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace bb {

void prepareSdlStart() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return;
  std::string bus;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info {};
    if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) bus = "unix:path=" + socket;
  }
  // "disabled:" is D-Bus's own word for "there is no session bus": libdbus
  // fails to connect at once instead of autolaunching.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.empty() ? "disabled:" : bus.c_str(), 1);
}

}  // namespace bb
