#pragma once
#include <memory>
#include <string>

namespace bb {

class Engine;
class RenderBackend;

// Renders frames of a headless run to PNG files through a hidden window on
// SDL's offscreen video driver (made on first use: runs that take no
// screenshot never open one).
class Screenshotter {
 public:
  Screenshotter(int width, int height);
  ~Screenshotter();
  bool capture(Engine& engine, const std::string& path);
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  int _width;
  int _height;
  std::unique_ptr<RenderBackend> _backend;
  bool _failed = false;
};

}  // namespace bb
