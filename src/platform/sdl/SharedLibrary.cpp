/*
 * Wraps dlopen and dlsym so that a failure gives a null result and a readable message.
 */
#include "platform/sdl/SharedLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

namespace bb {

void* openSharedLibrary(const char* name, std::string& error) {
  // Never closed: see the header.
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // Reading dlerror() also clears it, so its one result is kept.
    const char* why = dlerror();
    error = why ? why : std::string("cannot load ") + name;
  }
  return library;
}

void* findSymbol(void* library, const char* name, const char* symbol, std::string& error) {
  void* address = dlsym(library, symbol);
  if (!address) error = std::string(name) + " has no " + symbol;
  return address;
}

}  // namespace bb
#endif
