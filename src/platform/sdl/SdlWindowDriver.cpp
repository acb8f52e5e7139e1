#include "platform/sdl/SdlWindowDriver.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/DrivenApp.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlDesktop.h"
#include "platform/sdl/SdlImagePrefetch.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlStartup.h"

namespace bb {
namespace {

// Draws nothing: asks for the pixels of every image the frame would show
// that the backend does not hold yet, so they decode on the prefetch
// workers while the main thread gets on with something else.
class ImageScout final : public NullRenderBackend {
 public:
  ImageScout(SdlImagePrefetch& images, const SdlRenderBackend* backend, Screen size)
      : NullRenderBackend(size), _images(images), _backend(backend) {}

  TextureId texture(const Sprite& sprite) override {
    if (!_backend || !_backend->holds(sprite)) _images.request(sprite.path());
    return 1;
  }

 private:
  SdlImagePrefetch& _images;
  const SdlRenderBackend* _backend;
};

void scoutImages(DrivenApp& engine, SdlImagePrefetch& images, const SdlRenderBackend* backend, Screen size) {
  ImageScout scout(images, backend, size);
  engine.draw(scout);
}

// What is on screen must be drawn again, changed or not.
bool needsRedraw(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) return true;
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      return false;
  }
}

}  // namespace

int runWindow(DrivenApp& engine, const WindowDriverOptions& options) {
  // The UI reads touches itself; mouse events made up from them would press
  // a button twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  prepareSdlStart();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logProblem(std::string("cannot start the video system: ") + SDL_GetError());
    return 1;
  }
  if (onlyAnInvisibleDisplay()) {
    logProblem(kNoDisplayMessage);
    return 1;
  }
  // The first frame's images decode while the window and GL come up. The
  // workers start only now: what SDL's start-up does to the process (it may
  // fork a helper) must not find other threads holding locks.
  SdlImagePrefetch images;
  scoutImages(engine, images, nullptr, {options.width, options.height});
  bool scouted = true;
  SdlRenderOptions renderOptions;
  renderOptions.title = options.title;
  renderOptions.width = options.width;
  renderOptions.height = options.height;
  renderOptions.fullscreen = options.fullscreen;
  // Drawn at the screen's own pixels, so text stays sharp on a high-DPI
  // screen; SdlInput brings pointer and finger positions to the same grid.
  renderOptions.highDpi = true;
  auto backend = SdlRenderBackend::create(renderOptions);
  if (!backend) return 1;
  setWindowIcon(backend->window(), options.iconPath);
  backend->setPrefetch(&images);
  FrameRecorder screen(*backend);
  // Its clipped, scaled copies sample differently from whole ones.
  screen.setWholeFrames(backend->driverName() == "software");

  WindowPixels size;
  SDL_GetWindowSize(backend->window(), &size.windowWidth, &size.windowHeight);
  const Screen drawn = backend->outputSize();
  size.drawnWidth = drawn.width;
  size.drawnHeight = drawn.height;
  SdlInput input(size);
  // The window opened as asked; from now on it follows the app's wish.
  bool fullscreen = options.fullscreen;
  engine.setFullscreen(fullscreen);
  uint64_t scenes = engine.scenesOpened();

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 frameTicks = frequency / static_cast<Uint64>(std::max(options.fps, 1));
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 deadline = last + frameTicks;
  for (int64_t frame = 0; !engine.quitRequested() && frame != options.frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        engine.setFullscreen(!engine.fullscreen());
      }
      if (needsRedraw(event)) screen.invalidate();
      input.handle(event);
    }
    // F11 above, or the game's options in the frame before.
    if (engine.fullscreen() != fullscreen) {
      fullscreen = engine.fullscreen();
      SDL_SetWindowFullscreen(backend->window(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto delta = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;

    engine.setScreen(backend->outputSize());
    engine.frame(input.takeFrame(), delta);
    if (engine.quitRequested()) break;
    // An unchanged frame is not drawn again: an idle menu leaves the CPU be.
    engine.draw(screen);
    screen.present();
    if (frame == 0) input.startGamepad();  // the first frame did not wait for the device scan
    if (scouted) images.discard();         // what the new scene did not show
    engine.endFrame();
    scouted = engine.scenesOpened() != scenes;
    if (scouted) {
      scenes = engine.scenesOpened();
      scoutImages(engine, images, backend.get(), backend->outputSize());
    }

    // Frames start a fixed period apart (vsync, where the display has it,
    // may hold present back further); after a late frame the next period
    // starts when it ends, rather than the next frames hurrying.
    const Uint64 end = SDL_GetPerformanceCounter();
    if (end < deadline) {
      SDL_Delay(static_cast<Uint32>((deadline - end) * 1000 / frequency));
      deadline += frameTicks;
    } else {
      deadline = end + frameTicks;
    }
  }
  return engine.failed() ? 1 : 0;
}

}  // namespace bb
