#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/imgui/ImguiContext.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Sprite.h"

namespace bb::test {

// Records what a pass paints, in order. Text measures exactly: half the
// font size per character, one font size per line, and lines break at the
// wrap width (so sizes in tests are easy to work out by hand). Each sprite
// gets its own texture id so tests can tell which background was drawn.
class RecordingBackend : public NullRenderBackend {
 public:
  struct Call {
    enum Kind { Quad, Geometry, Text, Clip } kind;
    TextureId texture = 0;
    Rect dest;  // quads and texts
    std::string text;
    TextStyle style;
    std::vector<Vertex> vertices;
    std::optional<Rect> clip;
  };
  using NullRenderBackend::NullRenderBackend;

  TextureId texture(const Sprite& sprite) override {
    auto [it, added] = _ids.emplace(&sprite, static_cast<TextureId>(_ids.size() + 1));
    return it->second;
  }
  void drawQuad(const QuadDraw& q) override { calls.push_back({Call::Quad, q.texture, q.dest}); }
  void drawGeometry(TextureId t, std::span<const Vertex> v, std::span<const int>, BlendMode) override {
    Call c{Call::Geometry, t};
    c.vertices.assign(v.begin(), v.end());
    calls.push_back(c);
  }
  void drawText(std::string_view text, const TextStyle& style, Rect box) override {
    calls.push_back({Call::Text, 0, box, std::string(text), style});
  }
  void setClipRect(std::optional<Rect> clip) override {
    Call c{Call::Clip};
    c.clip = clip;
    calls.push_back(c);
  }
  Vec2 measureText(std::string_view text, const TextStyle& style) override {
    const float size = static_cast<float>(style.pixelSize);
    const float width = static_cast<float>(text.size()) * size * 0.5f;
    if (style.wrapWidth > 0 && width > static_cast<float>(style.wrapWidth)) {
      const float lines = std::ceil(width / static_cast<float>(style.wrapWidth));
      return {static_cast<float>(style.wrapWidth), lines * size};
    }
    return {width, size};
  }

  std::vector<Call> of(Call::Kind kind) const {
    std::vector<Call> found;
    for (const Call& c : calls) {
      if (c.kind == kind) found.push_back(c);
    }
    return found;
  }
  const Call& textCall(const std::string& text) const {
    for (const Call& c : calls) {
      if (c.kind == Call::Text && c.text == text) return c;
    }
    ADD_FAILURE() << "no text \"" << text << "\" was drawn";
    return calls.front();
  }

  std::vector<Call> calls;

 private:
  std::map<const Sprite*, TextureId> _ids;
};

// A context driven by real input snapshots: each pass() feeds one frame of
// raw input, runs `screen` as the pass's content and ends the pass.
// Problems logged meanwhile are collected.
class ImguiTest : public ::testing::Test {
 protected:
  static constexpr Screen kScreen{1280, 720};

  void SetUp() override {
    _previousSink = setLogSink([this](std::string_view message) { problems.emplace_back(message); });
  }
  void TearDown() override { setLogSink(_previousSink); }

  void pass(const InputFrame& frame, const std::function<void(ImguiContext&)>& screen) {
    input.update(frame, 0.02f);
    gui().begin(input, kScreen);
    screen(gui());
    gui().end();
  }
  void paint() {
    backend.calls.clear();
    gui().draw(backend);
  }
  // A fresh context and input, for the next case of a table.
  void restart() {
    input = Input();
    _gui = std::make_unique<ImguiContext>();
  }
  ImguiContext& gui() { return *_gui; }

  static InputFrame mouseMove(Vec2 at) {
    InputFrame f;
    f.mousePosition = at;
    return f;
  }
  static InputFrame mouseDown(Vec2 at) {
    InputFrame f = mouseMove(at);
    f.mouseButtons.push_back({MouseButton::Left, true, at});
    return f;
  }
  static InputFrame mouseUp(Vec2 at) {
    InputFrame f = mouseMove(at);
    f.mouseButtons.push_back({MouseButton::Left, false, at});
    return f;
  }
  static InputFrame finger(InputFrame::TouchKind kind, Vec2 at, int64_t id = 7) {
    InputFrame f;
    f.touch(id, kind, at);
    return f;
  }

  // A sprite of the given pixel size; no file behind it.
  Sprite& sprite(const std::string& name, int w, int h) {
    sprites.push_back(std::make_unique<Sprite>(name, name + ".png", w, h));
    return *sprites.back();
  }
  TextureId idOf(const Sprite& s) { return backend.texture(s); }

  Input input;
  RecordingBackend backend{kScreen};
  std::vector<std::unique_ptr<Sprite>> sprites;
  std::vector<std::string> problems;

 private:
  LogSink _previousSink;
  std::unique_ptr<ImguiContext> _gui = std::make_unique<ImguiContext>();
};

}  // namespace bb::test
