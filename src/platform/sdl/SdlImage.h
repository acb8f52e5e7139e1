#pragma once
#include <string>

#include "platform/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace bb {

// Loads a PNG as a linearly filtered texture. Fully transparent pixels take
// the colour of their nearest opaque neighbours, so filtering at sprite
// edges blends towards the sprite's own colour instead of black. Null
// (logged) on failure.
SDL_Texture* loadPngTexture(SDL_Renderer* renderer, const std::string& path);

// A white RGBA texture from alpha values (built-in gradients), filtered.
SDL_Texture* makeAlphaTexture(SDL_Renderer* renderer, int width, int height, const uint8_t* alpha);

// Writes an RGBA image as PNG; false (logged) on failure.
bool savePngImage(const PixelBuffer& image, const std::string& path);

}  // namespace bb
