// What start-up costs without the game: SDL's video, a window like the
// game's, its GL renderer and one cleared frame presented. bench_startup
// runs it beside the game, so what the game adds shows on a noisy machine.
#include "BareWindow.h"

int main() {
  BareWindow bare;
  if (!bare.open()) return 1;
  SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 255);
  SDL_RenderClear(bare.renderer);
  SDL_RenderPresent(bare.renderer);
  return 0;
}
