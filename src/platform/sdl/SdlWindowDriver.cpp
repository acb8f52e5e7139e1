#include "platform/sdl/SdlWindowDriver.h"

#include <SDL.h>

#include <algorithm>
#include <future>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/DrivenApp.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/PageFullscreen.h"
#include "platform/sdl/SdlDesktop.h"
#include "platform/sdl/SdlImagePrefetch.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlStartup.h"
#include "platform/sdl/SdlText.h"

namespace bb {
namespace {

// Draws nothing: asks for the pixels of every image the frame would show
// that the backend does not hold yet, so they decode on the prefetch
// workers while the main thread gets on with something else. Text is
// measured as the frame's own drawing will measure it (sizes that fit a box
// are worked out from it, and kept): by the backend, or before there is one
// by a text prefetch, which also renders the text the frame shows.
class FrameScout final : public NullRenderBackend {
 public:
  FrameScout(SdlImagePrefetch& images, SdlRenderBackend* backend, TextPrefetch* text, Screen size)
      : NullRenderBackend(size), _images(images), _backend(backend), _text(text) {}

  TextureId texture(const Sprite& sprite) override {
    if (!_backend || !_backend->holds(sprite)) _images.request(sprite.path());
    return 1;
  }
  Vec2 measureText(std::string_view text, const TextStyle& style) override {
    if (_text) return _text->measure(text, style);
    return _backend ? _backend->measureText(text, style) : NullRenderBackend::measureText(text, style);
  }
  void drawText(std::string_view text, const TextStyle& style, Rect) override {
    if (!_text) return;
    _text->render(text, style, false);
    if (style.outlinePixels > 0) _text->render(text, style, true);
  }

 private:
  SdlImagePrefetch& _images;
  SdlRenderBackend* _backend;
  TextPrefetch* _text;
};

void scoutFrame(DrivenApp& engine, SdlImagePrefetch& images, SdlRenderBackend* backend, TextPrefetch* text,
                Screen size) {
  FrameScout scout(images, backend, text, size);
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

// The window and everything a frame needs, from the window's opening to
// the loop's end. One frame() call runs one frame; the caller paces them.
class WindowLoop {
 public:
  WindowLoop(DrivenApp& engine, const WindowDriverOptions& options) : _engine(engine), _options(options) {}

  // Starts video and opens the window; false (problems reported) if it cannot.
  bool open() {
    // The UI reads touches itself; mouse events made up from them would press
    // a button twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    prepareSdlStart();
    SdlRenderBackend::chooseRasteriserThreads();  // before the workers below read the environment
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      logProblem(std::string("cannot start the video system: ") + SDL_GetError());
      return false;
    }
    if (onlyAnInvisibleDisplay()) {
      logProblem(kNoDisplayMessage);
      return false;
    }
    // While the window and GL come up, which takes a tenth of a second, the
    // first scene opens, its images decode, the font files are found and
    // the text of its first frame is rendered, on workers. They start only
    // now: what SDL's start-up does to the process (it may fork a helper)
    // must not find other threads holding locks.
    _images = std::make_unique<SdlImagePrefetch>();
    _fonts = std::make_unique<FontPrefetch>(SdlTextCache::faces());
    // Done with the app, the images and the text before this thread touches
    // them again.
    DecodedImage icon;
    TextPrefetch text(*_fonts);
    std::future<bool> opening = std::async(kBesideMainThread, [this, &icon, &text] {
      if (_options.openFirstScene && !_options.openFirstScene()) return false;
      scoutFrame(_engine, *_images, nullptr, &text, {_options.width, _options.height});
      icon = readWindowIcon(_options.iconPath);
      return true;
    });
    SdlRenderOptions renderOptions;
    renderOptions.title = _options.title;
    renderOptions.width = _options.width;
    renderOptions.height = _options.height;
#ifndef __EMSCRIPTEN__
    // A page opens in the browser's window whatever was chosen: only a tap
    // of the player's may take it full screen.
    renderOptions.fullscreen = _options.fullscreen;
#endif
    // Drawn at the screen's own pixels, so text stays sharp on a high-DPI
    // screen; SdlInput brings pointer and finger positions to the same grid.
    renderOptions.highDpi = true;
    _backend = SdlRenderBackend::create(renderOptions);
    if (!_backend) return false;
    if (!opening.get()) return false;
    setWindowIcon(_backend->window(), icon);
    _backend->setPrefetch(_images.get());
    _backend->setFontPrefetch(_fonts.get());
    _backend->adoptText(text);
    _screen = std::make_unique<FrameRecorder>(*_backend);
    // Its clipped, scaled copies sample differently from whole ones.
    _screen->setWholeFrames(_backend->driverName() == "software");

    WindowPixels size;
    SDL_GetWindowSize(_backend->window(), &size.windowWidth, &size.windowHeight);
    const Screen drawn = _backend->outputSize();
    size.drawnWidth = drawn.width;
    size.drawnHeight = drawn.height;
    _input = std::make_unique<SdlInput>(size);
#ifdef __EMSCRIPTEN__
    // The options show the page as it is; the choice waits for the first tap.
    startPageFullscreen(_options.fullscreen, _options.fullscreenChosen);
    _fullscreen = false;
    _engine.followFullscreen(false);
#else
    // The window opened as asked; from now on it follows the app's wish.
    _fullscreen = _options.fullscreen;
    _engine.setFullscreen(_fullscreen);
#endif
    _scenes = _engine.scenesOpened();
    _last = SDL_GetPerformanceCounter();
    return true;
  }

  // One frame: events, logic, drawing. False once the loop is over.
  bool frame() {
    if (_engine.quitRequested() || _frame == _options.frames) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        _engine.setFullscreen(!_engine.fullscreen());
      }
      if (needsRedraw(event)) _screen->invalidate();
      _input->handle(event);
    }
    // F11 above, or the game's options in the frame before.
#ifdef __EMSCRIPTEN__
    if (_engine.fullscreen() != _fullscreen) askPageFullscreen(_engine.fullscreen());
    // Also what the browser did on its own (its Escape or Back, the page's
    // first tap), which the options then show.
    _fullscreen = pageFullscreen();
    _engine.followFullscreen(_fullscreen);
#else
    if (_engine.fullscreen() != _fullscreen) {
      _fullscreen = _engine.fullscreen();
      SDL_SetWindowFullscreen(_backend->window(), _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
#endif
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto delta = static_cast<float>(static_cast<double>(now - _last) / static_cast<double>(_frequency));
    _last = now;

    _engine.setScreen(_backend->outputSize());
    _engine.frame(_input->takeFrame(), delta);
    if (_engine.quitRequested()) return false;
    // An unchanged frame is not drawn again: an idle menu leaves the CPU be.
    _engine.draw(*_screen);
    _screen->present();
    if (_frame == 0) {
      _input->startGamepad();  // the first frame did not wait for the device scan
      if (_options.firstFrameShown) _options.firstFrameShown();
    }
    if (_scouted) _images->discard();  // what the new scene did not show
    _engine.endFrame();
    _scouted = _engine.scenesOpened() != _scenes;
    if (_scouted) {
      _scenes = _engine.scenesOpened();
      scoutFrame(_engine, *_images, _backend.get(), nullptr, _backend->outputSize());
    }
    ++_frame;
    return true;
  }

  int exitCode() const { return _engine.failed() ? 1 : 0; }
  int takeDeferredWait() { return _engine.takeDeferredWait(); }

 private:
  DrivenApp& _engine;
  WindowDriverOptions _options;
  std::unique_ptr<SdlImagePrefetch> _images;
  std::unique_ptr<FontPrefetch> _fonts;
  std::unique_ptr<SdlRenderBackend> _backend;
  std::unique_ptr<FrameRecorder> _screen;
  std::unique_ptr<SdlInput> _input;
  bool _fullscreen = false;
  bool _scouted = true;
  uint64_t _scenes = 0;
  int64_t _frame = 0;
  const Uint64 _frequency = SDL_GetPerformanceFrequency();
  Uint64 _last = 0;
};

#ifdef __EMSCRIPTEN__
// The browser calls for each frame (no thread may block the page), so the
// loop lives on the heap until its last frame.
struct PageLoop {
  std::unique_ptr<WindowLoop> window;
  WindowFinish finish;
  double resumeAt = 0;  // a blocking wait of the game holds frames back until then
};

void endPageLoop(PageLoop* page) {
  emscripten_cancel_main_loop();
  const int code = page->window->exitCode();
  page->window.reset();
  const int finalCode = page->finish(code);
  delete page;
  // The page shows its start screen again when the program exits.
  SDL_Quit();
  emscripten_force_exit(finalCode);
}

void pageFrame(void* data) {
  auto* page = static_cast<PageLoop*>(data);
  if (emscripten_get_now() < page->resumeAt) return;
  if (!page->window->frame()) {
    endPageLoop(page);
    return;
  }
  if (const int wait = page->window->takeDeferredWait(); wait > 0) page->resumeAt = emscripten_get_now() + wait;
}
#endif

}  // namespace

int runWindow(DrivenApp& engine, const WindowDriverOptions& options, const WindowFinish& finish) {
  auto window = std::make_unique<WindowLoop>(engine, options);
#ifdef __EMSCRIPTEN__
  // A game's wait before a scene change holds the next frames back instead
  // of blocking the page.
  engine.deferWaits();
  if (!window->open()) {
    window.reset();
    const int code = finish(1);
    emscripten_force_exit(code);
  }
  // The browser's animation frames pace the loop; this call does not return
  // (what the caller holds on its stack stays alive).
  emscripten_set_main_loop_arg(pageFrame, new PageLoop{std::move(window), finish}, 0, 1);
  return 0;
#else
  if (!window->open()) {
    window.reset();
    return finish(1);
  }
  // Frames start a fixed period apart (vsync, where the display has it, may
  // hold present back further); after a late frame the next period starts
  // when it ends, rather than the next frames hurrying.
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 frameTicks = frequency / static_cast<Uint64>(std::max(options.fps, 1));
  Uint64 deadline = SDL_GetPerformanceCounter() + frameTicks;
  while (window->frame()) {
    const Uint64 end = SDL_GetPerformanceCounter();
    if (end < deadline) {
      SDL_Delay(static_cast<Uint32>((deadline - end) * 1000 / frequency));
      deadline += frameTicks;
    } else {
      deadline = end + frameTicks;
    }
  }
  const int code = window->exitCode();
  window.reset();
  return finish(code);
#endif
}

}  // namespace bb
