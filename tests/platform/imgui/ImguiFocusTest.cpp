#include <map>
#include <string>

#include "ImguiFixture.h"

namespace bb::test {
namespace {

// A window with three buttons in a row and a toggle under the middle one;
// an in-play button that opts out of the focus; and a button that a window
// drawn over it covers.
class ImguiFocus : public ImguiTest {
 protected:
  std::map<std::string, int> clicks;
  bool toggled = false;

  void screen(const InputFrame& frame = {}) {
    pass(frame, [this](ImguiContext& g) {
      g.beginScreen(this);
      g.window(1, {200, 100, 600, 400}, [&](int) {
        for (int i = 0; i < 3; ++i) {
          if (g.button({50.f + 180 * static_cast<float>(i), 50, 120, 60}, "b" + std::to_string(i))) {
            ++clicks["b" + std::to_string(i)];
          }
        }
        toggled = g.toggle({230, 200, 120, 60}, toggled, "t");
      });
      g.setNavigable(false);
      if (g.button({20, 600, 80, 80}, "pause")) ++clicks["pause"];
      g.setNavigable(true);
      if (g.button({1000, 600, 100, 60}, "covered")) ++clicks["covered"];
      g.beginScreen(&clicks);  // a screen on top of the last button
      g.setDepth(-1);
      g.window(2, {950, 550, 250, 150}, {});
    });
  }
  void tap(Key k) {
    InputFrame down;
    down.press(k);
    screen(down);
    InputFrame up;
    up.release(k);
    screen(up);
  }
  std::string focused() {
    auto id = gui().focusedWidget();
    if (!id) return "none";
    for (const auto& d : gui().drawn()) {
      if (d.state == ImguiWidgetState::Hover || d.state == ImguiWidgetState::OnHover) return d.text;
    }
    return "?";
  }
};

TEST_F(ImguiFocus, KeysWalkTheReachableWidgetsAndPressTheFocusedOne) {
  screen();
  EXPECT_EQ(focused(), "none");
  const std::pair<Key, std::string> steps[] = {
      {Key::Right, "b0"}, {Key::Right, "b1"}, {Key::Right, "b2"}, {Key::Right, "b2"},
      {Key::Down, "t"},   {Key::Down, "t"},   {Key::Tab, "b0"},   {Key::PadRight, "b1"},
  };
  for (const auto& [key, expected] : steps) {
    tap(key);
    EXPECT_EQ(focused(), expected) << "key " << static_cast<int>(key);
  }
  EXPECT_TRUE(clicks.empty());

  tap(Key::Return);
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"b1", 1}}));
  tap(Key::Down);
  tap(Key::Space);
  EXPECT_TRUE(toggled);

  screen(mouseMove({5, 5}));
  EXPECT_EQ(focused(), "none") << "pointing hides the focus";
  tap(Key::PadA);  // shows it again, presses nothing
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"b1", 1}}));
}

}  // namespace
}  // namespace bb::test
