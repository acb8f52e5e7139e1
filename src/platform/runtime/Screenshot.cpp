#include "platform/runtime/Screenshot.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlStartup.h"

namespace bb {

Screenshotter::Screenshotter(int width, int height) : _width(width), _height(height) {}
Screenshotter::~Screenshotter() = default;

bool Screenshotter::capture(Engine& engine, const std::string& path) {
  if (!_backend && !_failed) {
    // No display is needed: the offscreen driver renders into memory (GL
    // through EGL where it can, else the software renderer).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    prepareSdlStart();
    SdlRenderOptions options;
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    options.highDpi = false;
    options.width = _width;
    options.height = _height;
    _backend = SdlRenderBackend::create(options);
    _failed = !_backend;
  }
  if (!_backend) {
    logProblem(path + ": no screenshot, the offscreen renderer could not start");
    return false;
  }
  engine.setScreen(_backend->outputSize());
  engine.draw(*_backend);
  const bool saved = _backend->savePng(path);
  _backend->present();
  return saved;
}

}  // namespace bb
