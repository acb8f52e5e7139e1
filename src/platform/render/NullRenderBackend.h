#pragma once
#include "platform/render/RenderBackend.h"

namespace bb {

// Draws nothing: headless runs, tests of game logic, benchmarks of the
// simulation alone. Counts what it was asked to draw so tests can check that
// a pass ran, and measures text with a fixed-advance estimate.
class NullRenderBackend : public RenderBackend {
 public:
  struct Counts {
    int frames = 0;
    int quads = 0;
    int geometryCalls = 0;
    int triangles = 0;
    int texts = 0;
    int lights = 0;
  };

  explicit NullRenderBackend(Screen size = {}) : _size(size) {}

  std::string_view driverName() const override { return "null"; }
  Screen outputSize() const override { return _size; }
  void setOutputSize(Screen size) { _size = size; }

  void beginFrame(Color) override { ++_counts.frames; }
  void present() override {}
  TextureId texture(const Sprite&) override { return 1; }
  TextureId builtinTexture(BuiltinTexture) override { return 1; }
  void releaseTexture(const Sprite&) override {}
  void drawQuad(const QuadDraw&) override { ++_counts.quads; }
  void drawGeometry(TextureId, std::span<const Vertex>, std::span<const int> indices, BlendMode) override {
    ++_counts.geometryCalls;
    _counts.triangles += static_cast<int>(indices.size() / 3);
  }
  void fillRect(Rect, Color, BlendMode) override { ++_counts.quads; }
  void setClipRect(std::optional<Rect>) override {}
  Vec2 measureText(std::string_view text, const TextStyle& style) override;
  void drawText(std::string_view, const TextStyle&, Rect) override { ++_counts.texts; }
  void beginLightMap(Color) override {}
  void addGlobalLight(Color) override { ++_counts.lights; }
  void addLight(TextureId, Rect, Color) override { ++_counts.lights; }
  void endLightMap() override {}
  void applyLightMap() override {}
  PixelBuffer readPixels() override { return {}; }
  bool savePng(const std::string&) override { return false; }

  const Counts& counts() const { return _counts; }
  void resetCounts() { _counts = {}; }

 private:
  Screen _size;
  Counts _counts;
};

}  // namespace bb
