#include "platform/sdl/SdlMixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace bb {

#ifdef __EMSCRIPTEN__
std::unique_ptr<const SdlMixerFunctions> loadSdlMixer(const char*, std::string&) {
  auto mixer = std::make_unique<SdlMixerFunctions>();
#define BB_SDL_MIXER_LINKED(field, function) mixer->field = &::function;
  BB_SDL_MIXER_FUNCTIONS(BB_SDL_MIXER_LINKED)
#undef BB_SDL_MIXER_LINKED
  return mixer;
}
#else
namespace {
template <typename Function>
bool resolve(void* handle, const char* library, const char* name, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  if (!out) error = std::string(library) + " has no " + name;
  return out != nullptr;
}
}  // namespace

std::unique_ptr<const SdlMixerFunctions> loadSdlMixer(const char* library, std::string& error) {
  // Never closed: clips keep the chunks it made, and their functions, until
  // the program ends.
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : std::string("cannot load ") + library;
    return nullptr;
  }
  auto mixer = std::make_unique<SdlMixerFunctions>();
#define BB_SDL_MIXER_RESOLVE(field, function) \
  if (!resolve(handle, library, #function, mixer->field, error)) return nullptr;
  BB_SDL_MIXER_FUNCTIONS(BB_SDL_MIXER_RESOLVE)
#undef BB_SDL_MIXER_RESOLVE
  return mixer;
}
#endif

}  // namespace bb
