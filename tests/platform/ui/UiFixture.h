#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bb::test {

// A scene with an input and a frame loop, and helpers to build UI trees.
// Build a tree, then call done() on its root: that runs the creation and
// enable hooks, as the content layer does after filling the objects.
struct UiFixture {
  Services services;
  Input input;
  std::unique_ptr<Scene> scene;
  FrameLoop loop;

  explicit UiFixture(Screen screen = {1280, 720}) {
    services.screen = screen;
    services.input = &input;
    scene = std::make_unique<Scene>("ui", 0, services);
  }

  UiSystem& ui() { return scene->system<UiSystem>(); }

  GameObject& canvas(const std::string& name, int sortingOrder = 0) {
    GameObject& o = scene->createObject(name);
    o.addComponent<RectTransform>();
    o.addComponent<Canvas>().setSortingOrder(sortingOrder);
    return o;
  }
  // A child element pinned at its parent's centre (anchors and pivot 0.5).
  GameObject& element(GameObject& parent, const std::string& name, Vec2 position = {}, Vec2 size = {100, 100}) {
    GameObject& o = scene->createObject(name);
    o.transform().setParent(&parent.transform());
    o.addComponent<RectTransform>().anchorAt({0.5f, 0.5f}, position, size);
    return o;
  }
  static RectTransform& rect(GameObject& o) { return *o.getComponent<RectTransform>(); }
  static void done(GameObject& root) { root.runCreate(); }

  void frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) loop.advance(*scene, services, dt);
  }

  // One pointer event at a screen point, routed as the runtime would.
  void pointer(Vec2 at, bool down, bool up, int64_t id = kMouseFingerId) {
    PointerSample s;
    s.id = id;
    s.position = at;
    s.down = down;
    s.up = up;
    s.hovers = id == kMouseFingerId;
    ui().handlePointers(std::vector<PointerSample>{s});
  }
  void tap(Vec2 at) {
    pointer(at, true, false);
    pointer(at, false, true);
  }
};

// Records what the UI pass draws, in order; measures text like the null
// backend (a fixed advance per character) and counts the measurements.
class RecordingBackend : public NullRenderBackend {
 public:
  struct Call {
    enum Kind { Quad, Fill, Geometry, Text } kind;
    Rect dest;
    Color color;
    std::string text;
    TextStyle style;
    std::vector<Vertex> vertices;
    std::optional<Rect> source;
  };
  using NullRenderBackend::NullRenderBackend;

  void drawQuad(const QuadDraw& q) override { calls.push_back({Call::Quad, q.dest, q.color, {}, {}, {}, q.source}); }
  void fillRect(Rect r, Color c, BlendMode) override { calls.push_back({Call::Fill, r, c}); }
  void drawGeometry(TextureId, std::span<const Vertex> v, std::span<const int>, BlendMode) override {
    calls.push_back({Call::Geometry, {}, {}, {}, {}, std::vector<Vertex>(v.begin(), v.end())});
  }
  void drawText(std::string_view text, const TextStyle& style, Rect box) override {
    calls.push_back({Call::Text, box, style.color, std::string(text), style});
  }
  Vec2 measureText(std::string_view text, const TextStyle& style) override {
    ++measurements;
    return NullRenderBackend::measureText(text, style);
  }

  std::vector<Call> calls;
  int measurements = 0;
};

}  // namespace bb::test
