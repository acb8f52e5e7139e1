// What memory a window costs without the game: SDL's video, a window like
// the game's and its renderer, drawing one small blended image a frame for
// a number of frames (`--frames N`, 400 unless told). On software GL the
// first textured draw pages in the shader compiler, which a window that
// only clears never does: this is the floor any picture of ours stands on.
// bench_memory runs it beside the game.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BareWindow.h"

int main(int argc, char** argv) {
  int frames = 400;
  if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) frames = std::max(1, std::atoi(argv[2]));
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  BareWindow bare;
  if (!bare.open()) return 1;
  SDL_Renderer* renderer = bare.renderer;
  constexpr int kSize = 64;
  SDL_Texture* image = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
  if (!image) return 1;
  std::vector<Uint32> pixels(kSize * kSize, 0x80ffffffu);
  SDL_UpdateTexture(image, nullptr, pixels.data(), kSize * 4);
  SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
  for (int i = 0; i < frames; ++i) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect where{(i * 4) % (1280 - kSize), 300, kSize, kSize};
    SDL_RenderCopy(renderer, image, nullptr, &where);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(image);
  return 0;
}
