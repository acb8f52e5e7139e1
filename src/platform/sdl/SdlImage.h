#pragma once
#include <cstdint>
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

// A static, linearly filtered, alpha-blended texture of `format` holding
// the surface's pixels. Null on failure.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface, uint32_t format);

// Loads a PNG as RGBA pixels (the caller frees them). Fully transparent
// pixels take the colour of their nearest opaque neighbours, so filtering
// at sprite edges blends towards the sprite's own colour instead of black.
// Null (logged) on failure.
SDL_Surface* loadPngSurface(const std::string& path);

// White RGBA pixels with the given alpha values (built-in gradients).
SDL_Surface* makeAlphaSurface(int width, int height, const uint8_t* alpha);

// Writes an RGBA image as PNG; false (logged) on failure.
bool savePngImage(const PixelBuffer& image, const std::string& path);

}  // namespace bb
