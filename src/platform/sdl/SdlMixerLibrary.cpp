/*
 * Fills the table of mixer functions, from symbols linked into the program in the browser and by
 * name from a shared library elsewhere.
 */
#include "platform/sdl/SdlMixerLibrary.h"

#include "platform/sdl/SharedLibrary.h"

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
std::unique_ptr<const SdlMixerFunctions> loadSdlMixer(const char* library, std::string& error) {
  void* handle = openSharedLibrary(library, error);
  if (!handle) return nullptr;
  auto mixer = std::make_unique<SdlMixerFunctions>();
// The first name not found makes loadSdlMixer return null, so a table that is returned has no
// empty entry.
#define BB_SDL_MIXER_FIND(field, function) \
  if (!findFunction(handle, library, #function, mixer->field, error)) return nullptr;
  BB_SDL_MIXER_FUNCTIONS(BB_SDL_MIXER_FIND)
#undef BB_SDL_MIXER_FIND
  return mixer;
}
#endif

}  // namespace bb
