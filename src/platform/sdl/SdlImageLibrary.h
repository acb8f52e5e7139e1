#pragma once
#include <SDL_image.h>

#include <memory>
#include <string>

namespace bb {

// The SDL_image functions the game calls, as one table. The program does not
// link the library: it and the image formats it pulls in (TIFF, WebP, JPEG,
// ...) take milliseconds to map and relocate before the first frame, so the
// first image worker loads it while the window opens. In the browser the
// library is linked in and the table holds the functions themselves.
#define BB_SDL_IMAGE_FUNCTIONS(X) \
  X(init, IMG_Init)               \
  X(load, IMG_Load)               \
  X(savePngRw, IMG_SavePNG_RW)

struct SdlImageFunctions {
// NOLINTNEXTLINE(bugprone-macro-parentheses): `field` names a member
#define BB_SDL_IMAGE_FIELD(field, function) decltype(&::function) field = nullptr;
  BB_SDL_IMAGE_FUNCTIONS(BB_SDL_IMAGE_FIELD)
#undef BB_SDL_IMAGE_FIELD
};

// SDL_image as its package installs it.
inline constexpr const char* kSdlImageLibrary = "libSDL2_image-2.0.so.0";

// SDL_image's functions, or why there are none.
struct LoadedSdlImage {
  std::unique_ptr<const SdlImageFunctions> functions;
  std::string error;
};

// Loads SDL_image and sets up its PNG loader on the first call, from
// whichever thread needs it first; later calls (others wait for the first)
// get the same outcome. Logs nothing, so any thread may call it.
const LoadedSdlImage& sdlImage();

}  // namespace bb
