#pragma once
#include <future>

namespace bb {

// How start-up work that may run beside the main thread is launched: on a
// worker, or, where the program runs on one thread (the browser's page),
// when its result is first asked for.
#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBesideMainThread = std::launch::deferred;
#else
inline constexpr std::launch kBesideMainThread = std::launch::async;
#endif

// Settles, before SDL starts any subsystem, what SDL would otherwise do to
// the whole process:
//  - SIGINT and SIGTERM keep their default action (end the program). SDL's
//    own handlers turn them into a quit event that a headless run never
//    reads, so a Ctrl-C or a CI timeout could not stop it.
//  - With no session bus address, SDL's D-Bus use (screen saver, input
//    methods) would make libdbus fork dbus-launch to autolaunch one through
//    X11, and wait for it without a time limit: under Xvfb with no session
//    that wait can block the window's start for ever (and a fork beside
//    running threads can deadlock the child). The user's bus at
//    $XDG_RUNTIME_DIR/bus is used when there is one, else none at all.
// Call once, early, on the main thread; idempotent.
void prepareSdlStart();

}  // namespace bb
