#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "legacy/LegacyClasses.h"
#include "legacy/MainMenu.h"
#include "menus/MenuFixture.h"
#include "platform/content/SkinReader.h"
#include "platform/core/Log.h"
#include "platform/imgui/ImguiFixture.h"
#include "platform/imgui/ImguiSkinLibrary.h"
#include "platform/imgui/ImguiSystem.h"

namespace bb::test {

inline InputFrame mouseAt(Vec2 at, std::optional<bool> down = std::nullopt) {
  InputFrame f;
  f.mousePosition = at;
  if (down) f.mouseButtons.push_back({MouseButton::Left, *down, at});
  return f;
}

inline bool near(Rect a, Rect b) {
  return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.w - b.w) < 0.01f &&
         std::abs(a.h - b.h) < 0.01f;
}

// The older menu in the game's own menu variant, with the game's legacy
// skin, driven the way the engine drives it: a frame's logic, then the
// interface pass. Rectangles are screen pixels, as the pass draws them (the
// window sits at 5, 5).
class LegacyMenuTest : public ContentSceneTest {
 protected:
  using Drawn = ImguiContext::Drawn;
  using Kind = Drawn::Kind;

  LegacyMenuTest()
      : skins([this](std::string_view name) {
          Problems problems;
          auto skin = loadSkinFile(content.root(), name, content.assets(), problems);
          for (const std::string& p : problems.take()) ADD_FAILURE() << p;
          return skin;
        }) {
    registerLegacyClasses();
  }

  // Opens the menu scene at `screen` and runs its first frame (the start);
  // `before` may set the menu's fields first.
  void openMenu(Screen screen = {1280, 720}, const std::function<void(MainMenu&)>& before = {}) {
    services.screen = screen;
    open("scenes/menu_legacy.json", "menu", 1);
    scene->system<ImguiSystem>().setSkins(&skins);
    if (before) before(menu());
    step();
  }
  MainMenu& menu() { return *scene->find("Menu")->getComponent<MainMenu>(); }

  void step(const InputFrame& raw = {}) {
    frame(raw);
    scene->system<ImguiSystem>().pass(input, services.screen);
  }
  // Down in one frame, up in the next, at the middle of `rect`, then one
  // more frame: a button that opens a window shows it within its own pass,
  // over the window it came from, so the frame after shows what follows.
  void click(Rect rect) {
    const Vec2 at{rect.x + rect.w / 2, rect.y + rect.h / 2};
    step(mouseAt(at, true));
    step(mouseAt(at, false));
    step(mouseAt(at));
  }
  void backKey() {
    InputFrame down;
    down.press(Key::Escape);
    step(down);
    InputFrame up;
    up.release(Key::Escape);
    step(up);
  }

  std::vector<Drawn> drawn() { return scene->system<ImguiSystem>().context().drawn(); }
  std::vector<Drawn> drawnOf(Kind kind) {
    std::vector<Drawn> found;
    for (const Drawn& d : drawn()) {
      if (d.kind == kind) found.push_back(d);
    }
    return found;
  }
  // The rectangles of one kind, in call order.
  std::vector<Rect> rectsOf(Kind kind) {
    std::vector<Rect> found;
    for (const Drawn& d : drawnOf(kind)) found.push_back(d.rect);
    return found;
  }
  bool hasButtonAt(Rect rect) {
    for (const Drawn& d : drawnOf(Kind::Button)) {
      if (near(d.rect, rect)) return true;
    }
    return false;
  }
  // Which sprite the pass painted inside `rect` (null when none).
  const Sprite* imageIn(Rect rect) {
    RecordingBackend paint{services.screen};
    scene->system<ImguiSystem>().draw(paint);
    for (const RecordingBackend::Call& c : paint.calls) {
      if (c.kind != RecordingBackend::Call::Quad) continue;
      const Vec2 mid{c.dest.x + c.dest.w / 2, c.dest.y + c.dest.h / 2};
      if (!rect.contains(mid)) continue;
      for (const Sprite* s : content.assets().sprites().all()) {
        if (paint.texture(*s) == c.texture) return s;
      }
    }
    return nullptr;
  }
  std::string imageNameIn(Rect rect) {
    const Sprite* s = imageIn(rect);
    return s ? s->name() : "";
  }
  bool showsText(const std::string& text) {
    for (const Drawn& d : drawn()) {
      if (d.text == text) return true;
    }
    return false;
  }

  int plonks() const { return soundsOf("menu_select", RecordingAudioDevice::Kind::Play); }

  ImguiSkinLibrary skins;
};

}  // namespace bb::test
