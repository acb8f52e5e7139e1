#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bb {

// The pixel format textures are best kept in for this renderer: GL samples
// RGBA bytes natively (BGRA costs a swizzle on every read in software GL),
// the software renderer blits ARGB fastest.
uint32_t preferredTextureFormat(SDL_Renderer* renderer);

// A static, alpha-blended texture of `format` holding the surface's pixels,
// filtered linearly when `smooth`, else sampled nearest. Null on failure.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface, uint32_t format, bool smooth = true);

// Has `texture` sampled linearly (`smooth`) or nearest from now on. The
// renderer applies a change at once, also to draws it has queued but not
// sent, so those are sent first: each draw keeps the filter it was issued
// with.
void setTextureFilter(SDL_Renderer* renderer, SDL_Texture* texture, bool smooth);

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Pixels decoded from a file, or why there are none.
struct DecodedImage {
  SurfacePtr pixels;
  bool opaque = false;  // every pixel is
  std::string error;
};

// What becomes of the colour of fully transparent pixels.
enum class TransparentColor {
  Bled,      // taken from the nearest opaque neighbours, for textures
  AsStored,  // kept as the file has it
};

// Decodes a PNG (any colour type and depth, interlaced or not) into RGBA32
// pixels. Bled transparent pixels make filtering at sprite edges blend
// towards the sprite's own colour instead of black. Logs nothing and each
// call has its own decoder state, so any number of threads may decode at
// once.
DecodedImage decodePng(const std::string& path, TransparentColor transparent = TransparentColor::Bled);
// decodePng with a failure logged; no pixels then.
DecodedImage loadPng(const std::string& path);

// White RGBA32 pixels with the given alpha values (built-in gradients).
SurfacePtr makeAlphaSurface(int width, int height, const uint8_t* alpha);

// Writes an RGBA image as PNG; false (logged) on failure.
bool savePngImage(const PixelBuffer& image, const std::string& path);

}  // namespace bb
