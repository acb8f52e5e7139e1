#pragma once
// The window the reference programs open beside the game: a window like
// the game's, with its GL renderer, and nothing of the game.
#include <SDL.h>

struct BareWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  // Starts SDL's video and opens both; false if any of it fails.
  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window = SDL_CreateWindow("Brick Breaker", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    return renderer != nullptr;
  }
  ~BareWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};
