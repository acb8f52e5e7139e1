/*
 * Checks on-screen arrow buttons that feed a virtual input axis while they are held. Pointer
 * events go through the UI system to a button, and the tests read the result from the input
 * object, not from the button alone. A hold belongs to one pointer id, so press and release must
 * use the same id. The last test covers holds that end without a release.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchAxisButton.h"

namespace bb::test {
namespace {

// Left and right arrows at the bottom corners of a phone HUD.
struct ArrowHud : UiFixture {
  GameObject* root = nullptr;
  GameObject* leftObject = nullptr;
  TouchAxisButton* left = nullptr;
  TouchAxisButton* right = nullptr;
  // Screen points in the middle of each arrow: an offset of (-540, -260) from the centre (640,
  // 360) is x 100 and, with y turned round, 620.
  static constexpr Vec2 kLeft{100, 620}, kRight{1180, 620}, kMiddle{640, 360};

  ArrowHud() {
    root = &canvas("HUD");
    leftObject = &arrow("Left", {-540, -260}, -1, left);
    arrow("Right", {540, -260}, 1, right);
    done(*root);
  }
  // The out parameter is a reference to the pointer member, so the call itself fills in left or
  // right.
  GameObject& arrow(const std::string& name, Vec2 at, float value, TouchAxisButton*& out) {
    GameObject& o = element(*root, name, at, {200, 200});
    o.addComponent<Image>();
    out = &o.addComponent<TouchAxisButton>();
    out->setAxisValue(value);
    return o;
  }
  // No axis name is set on the arrows, so this relies on their default being the same name.
  float axis() const { return input.virtualAxis("Horizontal"); }
};

TEST(TouchAxisButton, HoldSetsTheAxisAndReleaseClearsIt) {
  ArrowHud h;
  h.pointer(ArrowHud::kLeft, true, false, 1);
  EXPECT_EQ(h.axis(), -1);
  EXPECT_TRUE(h.left->held());
  // Unlike an ordinary button, an arrow does not let go when its pointer leaves it; the release
  // counts wherever it happens.
  h.pointer(ArrowHud::kMiddle, false, false, 1);  // the finger slides off: still held
  EXPECT_EQ(h.axis(), -1);
  h.pointer(ArrowHud::kMiddle, false, true, 1);
  EXPECT_EQ(h.axis(), 0);
  EXPECT_FALSE(h.left->held());

  h.pointer(ArrowHud::kRight, true, false);  // the mouse works too
  EXPECT_EQ(h.axis(), 1);
  h.pointer(ArrowHud::kRight, false, true);
  EXPECT_EQ(h.axis(), 0);
}

TEST(TouchAxisButton, LastPressedWinsWhileBothAreHeld) {
  ArrowHud h;
  h.pointer(ArrowHud::kLeft, true, false, 1);
  // Both arrows are now held. The axis takes the later value of 1 and not the sum, which would be
  // 0.
  h.pointer(ArrowHud::kRight, true, false, 2);
  EXPECT_EQ(h.axis(), 1);
  h.pointer(ArrowHud::kRight, false, true, 2);
  EXPECT_EQ(h.axis(), -1) << "the one still held takes over";
  // Pressing right again makes it the latest once more, so the left release that follows must not
  // disturb it.
  h.pointer(ArrowHud::kRight, true, false, 2);
  h.pointer(ArrowHud::kLeft, false, true, 1);
  EXPECT_EQ(h.axis(), 1) << "releasing the earlier one changes nothing";
  h.pointer(ArrowHud::kRight, false, true, 2);
  EXPECT_EQ(h.axis(), 0);
}

TEST(TouchAxisButton, LetsGoWhenHiddenOrSwitchedOff) {
  struct Case {
    const char* name;
    std::function<void(ArrowHud&)> hide;
  };
  const Case cases[] = {
      {"object deactivated", [](ArrowHud& h) { h.leftObject->setActive(false); }},
      {"component disabled", [](ArrowHud& h) { h.left->setEnabled(false); }},
      {"canvas hidden",
       [](ArrowHud& h) {
         h.root->getComponent<Canvas>()->setEnabled(false);
         h.pointer(ArrowHud::kMiddle, false, false, 1);  // noticed on the next pointer pass
       }},
  };
  for (const Case& c : cases) {
    ArrowHud h;
    h.pointer(ArrowHud::kLeft, true, false, 1);
    c.hide(h);
    // The first two cases must clear the axis at once, with no pointer event in between. An axis
    // left set would go on steering with nothing held.
    EXPECT_EQ(h.axis(), 0) << c.name;
    EXPECT_FALSE(h.left->held()) << c.name;
    // The finger still lifts later; that late release must find nothing to undo.
    h.pointer(ArrowHud::kLeft, false, true, 1);
    EXPECT_EQ(h.axis(), 0) << c.name;
  }

  ArrowHud h;  // the scene going away mid-press
  h.pointer(ArrowHud::kLeft, true, false, 1);
  // Destroys the buttons but not the input, which belongs to the fixture, so the axis can still be
  // read. The pointers to the arrows are dangling from here on.
  h.scene.reset();
  EXPECT_EQ(h.axis(), 0);
}

}  // namespace
}  // namespace bb::test
