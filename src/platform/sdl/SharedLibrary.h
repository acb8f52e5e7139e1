#pragma once
#include <string>

namespace bb {

// Libraries the program loads itself, on a worker, rather than linking them
// (the desktop build only; the browser's are linked in).

// Opens the shared library `name` for the rest of the process: what it made
// (chunks, surfaces) and the functions looked up in it may be used until the
// program ends. Null, with `error` saying why, if it cannot be loaded.
void* openSharedLibrary(const char* name, std::string& error);

// The address of `symbol` in `library` (from openSharedLibrary, which was
// given `name`); null, with `error` saying what is missing, if it has none.
void* findSymbol(void* library, const char* name, const char* symbol, std::string& error);

// findSymbol into a function pointer of its own type.
template <typename Function>
bool findFunction(void* library, const char* name, const char* symbol, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(findSymbol(library, name, symbol, error));
  return out != nullptr;
}

}  // namespace bb
