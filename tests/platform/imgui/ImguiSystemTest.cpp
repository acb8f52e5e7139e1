/*
 * Checks how the scene's ImguiSystem runs screens, routes clicks between them and draws screen
 * texts. A test adds components, calls runCreate on their objects, then plays frames; each frame
 * updates the shared input first and then runs one pass over the screens. Drawing is a separate
 * step that records its calls in a backend, so order and position can be compared without a real
 * display.
 */
#include <memory>
#include <string>
#include <vector>

#include "ImguiFixture.h"
#include "platform/core/Scene.h"
#include "platform/imgui/ImguiBehaviour.h"
#include "platform/imgui/ImguiSystem.h"
#include "platform/imgui/ScreenText.h"

namespace bb::test {
namespace {

// A screen with one button; counts its passes and clicks.
struct TestScreen : ImguiBehaviour {
  Rect rect{100, 100, 200, 60};
  int passes = 0, clicks = 0;
  std::function<void()> onClick;
  void onInterface(ImguiContext& gui) override {
    ++passes;
    if (gui.button(rect, "Go")) {
      ++clicks;
      if (onClick) onClick();
    }
  }
};

class ImguiSystemTest : public ImguiTest {
 protected:
  // Member initialisers run before this body, so the scene has already been built from services
  // when the input pointer is filled in.
  ImguiSystemTest() { services.input = &input; }

  GameObject& object(const std::string& name) { return scene->createObject(name); }
  ImguiSystem& imgui() { return scene->system<ImguiSystem>(); }
  // The update has to come first: the pass then sees the presses and releases of this very frame.
  // Called without arguments it plays 0.02 s with no events.
  void frame(const InputFrame& raw = {}) {
    input.update(raw, 0.02f);
    imgui().pass(input, kScreen);
  }

  // Must stay declared above scene, whose initialiser uses it; it is also destroyed after the
  // scene.
  Services services;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("legacy", 1, services);
};

TEST_F(ImguiSystemTest, RunsActiveScreensOncePerPassInTheOrderTheyCame) {
  GameObject& a = object("Menu");
  GameObject& b = object("Hud");
  auto& menu = a.addComponent<TestScreen>();
  auto& hud = b.addComponent<TestScreen>();
  a.runCreate();
  b.runCreate();
  frame();
  EXPECT_EQ(menu.passes, 1);
  EXPECT_EQ(hud.passes, 1);

  // Same rectangle, same window: still two widgets, and the later screen's
  // is on top.
  frame(mouseDown({150, 120}));
  // A click takes two passes, one for the press and one for the release, so both screens have now
  // run three times.
  frame(mouseUp({150, 120}));
  EXPECT_EQ(menu.clicks, 0);
  EXPECT_EQ(hud.clicks, 1);

  b.setActive(false);
  frame();
  EXPECT_EQ(menu.passes, 4);
  EXPECT_EQ(hud.passes, 3);
  EXPECT_EQ(imgui().drawerCount(), 1u);
}

TEST_F(ImguiSystemTest, AScreenSwitchedOffDuringAPassIsSkippedAtOnce) {
  GameObject& a = object("Menu");
  GameObject& b = object("Popup");
  auto& menu = a.addComponent<TestScreen>();
  auto& popup = b.addComponent<TestScreen>();
  // Moved out of the way: on the same rectangle the popup, being the later screen, would take the
  // click.
  popup.rect = {500, 500, 10, 10};
  // Runs inside the menu's own onInterface, before the popup's turn in the same pass.
  menu.onClick = [&] { b.setActive(false); };
  a.runCreate();
  b.runCreate();
  frame(mouseDown({150, 120}));
  frame(mouseUp({150, 120}));
  EXPECT_EQ(menu.clicks, 1);
  EXPECT_EQ(popup.passes, 1) << "not called on the pass that switched it off";
  scene.reset();  // screens leave the system as they go
}

TEST_F(ImguiSystemTest, ScreenTextsDrawUnderTheWidgetsWhileEnabled) {
  GameObject& hud = object("Hud");
  hud.addComponent<TestScreen>();
  GameObject& label = object("Score");
  auto& text = label.addComponent<ScreenText>();
  text.setText("12345");
  text.setFontSize(20);
  text.setViewportPosition({0.5f, 0.25f});
  text.setPixelOffset({10, 20});
  text.setAnchor(ImguiAlign::LowerRight);
  hud.runCreate();
  label.runCreate();
  frame();
  imgui().draw(backend);
  // Calls are kept in drawing order, so the score at index 0 lies beneath the button's label at
  // index 1.
  const auto texts = backend.of(RecordingBackend::Call::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "12345");
  // 50 x 20; the lower right corner at (650, 520).
  EXPECT_EQ(texts[0].dest, (Rect{600, 500, 50, 20}));
  EXPECT_EQ(texts[1].text, "Go");

  text.setEnabled(false);
  backend.calls.clear();
  // No pass has run in between: the button's label is still drawn from the last one, while the
  // disabled text drops out at once.
  imgui().draw(backend);
  EXPECT_EQ(backend.of(RecordingBackend::Call::Text).size(), 1u);
}

TEST(ScreenTextPlacement, AnchorPicksThePointAtThePosition) {
  ScreenText text;
  // Viewport and offset count y upwards, the resulting rectangle downwards. The point is x = 0.5 *
  // 1280 + 10 = 650 and y = (1 - 0.25) * 720 - 20 = 520.
  text.setViewportPosition({0.5f, 0.25f});
  text.setPixelOffset({10, 20});
  const Screen screen{1280, 720};
  const Vec2 size{40, 20};
  // The corner is that point less the anchor's share of the size: nothing for UpperLeft, half (20,
  // 10) for MiddleCenter, all of (40, 20) for LowerRight.
  const std::pair<ImguiAlign, Vec2> cases[] = {
      {ImguiAlign::UpperLeft, {650, 520}},
      {ImguiAlign::MiddleCenter, {630, 510}},
      {ImguiAlign::LowerRight, {610, 500}},
  };
  for (const auto& [anchor, corner] : cases) {
    text.setAnchor(anchor);
    EXPECT_EQ(text.placement(screen, size), (Rect{corner.x, corner.y, 40, 20}));
  }
}

}  // namespace
}  // namespace bb::test
