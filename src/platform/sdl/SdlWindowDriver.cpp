#include "platform/sdl/SdlWindowDriver.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace bb {

int runWindow(Engine& engine, const WindowDriverOptions& options) {
  // The UI reads touches itself; mouse events made up from them would press
  // a button twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    logProblem(std::string("cannot start the video system: ") + SDL_GetError());
    return 1;
  }
  SdlRenderOptions renderOptions;
  renderOptions.width = options.width;
  renderOptions.height = options.height;
  renderOptions.fullscreen = options.fullscreen;
  // Pointer events and drawing then share one pixel grid.
  renderOptions.highDpi = false;
  auto backend = SdlRenderBackend::create(renderOptions);
  if (!backend) return 1;

  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(backend->window(), &windowWidth, &windowHeight);
  SdlInput input(windowWidth, windowHeight);
  bool fullscreen = options.fullscreen;

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const double targetSeconds = 1.0 / options.fps;
  Uint64 last = SDL_GetPerformanceCounter();
  for (int64_t frame = 0; !engine.quitRequested() && frame != options.frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        fullscreen = !fullscreen;
        SDL_SetWindowFullscreen(backend->window(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      }
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        input.setWindowSize(event.window.data1, event.window.data2);
      }
      input.handle(event);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto delta = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;

    engine.setScreen(backend->outputSize());
    engine.frame(input.takeFrame(), delta);
    if (engine.quitRequested()) break;
    engine.draw(*backend);
    backend->present();
    engine.endFrame();

    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
    if (spent < targetSeconds) SDL_Delay(static_cast<Uint32>((targetSeconds - spent) * 1000.0));
  }
  return engine.failed() ? 1 : 0;
}

}  // namespace bb
