// What start-up costs without the game: SDL's video, a window like the
// game's, its GL renderer and one frame presented. bench_startup runs it
// beside the game, so what the game adds shows on a noisy machine.
//
//   bench_startup_reference [--picture]
//
// Alone it presents a cleared frame. With --picture the frame is what any
// first picture of a game costs the renderer: a full-screen opaque image,
// slightly scaled and filtered, with a blended image over it. On software GL
// that first textured frame compiles its shaders and shades every pixel,
// which a cleared frame never does.
#include <cstring>
#include <vector>

#include "BareWindow.h"

namespace {

SDL_Texture* solidImage(SDL_Renderer* renderer, int width, int height, Uint32 rgba) {
  SDL_Texture* image = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!image) return nullptr;
  std::vector<Uint32> pixels(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba ^ static_cast<Uint32>(i % 251);
  SDL_UpdateTexture(image, nullptr, pixels.data(), width * 4);
  return image;
}

bool drawPicture(SDL_Renderer* renderer) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  SDL_Texture* backdrop = solidImage(renderer, width, height, 0xff402010u);
  SDL_Texture* sprite = solidImage(renderer, 64, 64, 0x80ffffffu);
  if (!backdrop || !sprite) return false;
  SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
  const SDL_Rect scaled{-width / 160, -height / 160, width + width / 80, height + height / 80};
  SDL_RenderCopy(renderer, backdrop, nullptr, &scaled);
  const SDL_Rect where{width / 2, height / 2, 64, 64};
  SDL_RenderCopy(renderer, sprite, nullptr, &where);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool picture = argc == 2 && std::strcmp(argv[1], "--picture") == 0;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  BareWindow bare;
  if (!bare.open()) return 1;
  SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 255);
  SDL_RenderClear(bare.renderer);
  if (picture && !drawPicture(bare.renderer)) return 1;
  SDL_RenderPresent(bare.renderer);
  return 0;
}
