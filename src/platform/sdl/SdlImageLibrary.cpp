/*
 * Builds a table of SDL_image function pointers on first use and gives every caller the same
 * outcome, table or error.
 */
#include "platform/sdl/SdlImageLibrary.h"

#include "platform/sdl/SharedLibrary.h"

namespace bb {
namespace {

LoadedSdlImage load() {
  LoadedSdlImage loaded;
  auto image = std::make_unique<SdlImageFunctions>();
#ifdef __EMSCRIPTEN__
#define BB_SDL_IMAGE_LINKED(field, function) image->field = &::function;
  BB_SDL_IMAGE_FUNCTIONS(BB_SDL_IMAGE_LINKED)
#undef BB_SDL_IMAGE_LINKED
#else
  void* handle = openSharedLibrary(kSdlImageLibrary, loaded.error);
  // An early return leaves functions null, so a partly filled table is never handed out.
  if (!handle) return loaded;
#define BB_SDL_IMAGE_FIND(field, function) \
  if (!findFunction(handle, kSdlImageLibrary, #function, image->field, loaded.error)) return loaded;
  BB_SDL_IMAGE_FUNCTIONS(BB_SDL_IMAGE_FIND)
#undef BB_SDL_IMAGE_FIND
#endif
  // Once, here, rather than racing in the workers that decode.
  image->init(IMG_INIT_PNG);
  loaded.functions = std::move(image);
  return loaded;
}

}  // namespace

const LoadedSdlImage& sdlImage() {
  // C++ runs a local static's initialiser once even when threads arrive together; a failure is
  // kept too, not retried.
  static const LoadedSdlImage loaded = load();
  return loaded;
}

}  // namespace bb
