/*
 * Drives keyboard, gamepad and pointer focus over a small menu of buttons and checks where the
 * focus lands, what gets clicked and what is drawn. FocusScene builds the menu and sends input
 * through frame() and tap(), which update the Input and then hand it to the UI. Clicks travel from
 * a button by method name to FocusActions, whose map is the record the tests compare. Focus
 * carries over from one tap to the next, so the order of taps within a test matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UiFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bb::test {
namespace {

// Counts clicks per button id. An entry appears only on the first hit of that id, so an empty map
// means that nothing was clicked.
struct FocusActions : Behaviour {
  std::map<int32_t, int> clicks;
  void hit(int32_t which) { ++clicks[which]; }
  // The buttons refer to the handler by the string "hit", so the name given here must match the
  // one passed to addOnClick.
  static void describe(ClassBuilder<FocusActions>& c) { c.method("hit", &FocusActions::hit); }
};

void registerOnce() {
  // A FocusScene is built in each test, but the static local runs the registration only the first
  // time. The comma operator turns the result of add() into true.
  static const bool registered = (Registry::global().add<FocusActions>("UiTestFocusActions"), true);
  (void)registered;
}

// Three buttons in a row (0 left, 1 middle, 2 right), one below the middle
// (3), one a popup covers (4), one that opts out of the focus (5):
//
//      [0]  [1]  [2]        [4] under a popup panel
//           [3]             [5] navigable: false
struct FocusScene : UiFixture {
  FocusActions* actions = nullptr;
  std::map<int, Button*> buttons;
  GameObject* popup = nullptr;

  FocusScene() {
    registerOnce();
    GameObject& root = canvas("Menu");
    GameObject& controller = scene->createObject("Controller");
    actions = &controller.addComponent<FocusActions>();
    const std::map<int, Vec2> places = {{0, {-300, 100}}, {1, {0, 100}},    {2, {300, 100}},
                                        {3, {0, -100}},   {4, {500, -250}}, {5, {-500, -250}}};
    // The id goes into both the click binding and the buttons map, so a click count can be traced
    // back to the button that caused it.
    for (const auto& [id, at] : places) {
      GameObject& o = element(root, "B" + std::to_string(id), at, {160, 80});
      o.addComponent<Image>();
      Button& b = o.addComponent<Button>();
      b.addOnClick({&controller, "hit", id});
      buttons[id] = &b;
    }
    buttons[5]->setNavigable(false);
    GameObject& over = canvas("Popup", 5);
    // Same position as button 4 but larger, 300 by 150 against 160 by 80, so the whole button lies
    // underneath.
    popup = &element(over, "Panel", {500, -250}, {300, 150});
    popup->addComponent<Image>();
    controller.runCreate();
    done(root);
    done(over);
  }

  Button* focused() { return ui().focus().focused(); }

  void frame(const InputFrame& in) {
    input.update(in, 1.f / 60);
    ui().handleInput(input);
  }
  // Press and release go in separate frames. Without the release the key would still be down at
  // the next tap, and a repeated key such as Right, Right could not count as a new press.
  void tap(Key k) {
    InputFrame down;
    down.press(k);
    frame(down);
    InputFrame up;
    up.release(k);
    frame(up);
  }
};

TEST(UiFocus, ArrowsMoveToTheNearestButtonThatWayAndTheFirstKeyOnlyShowsIt) {
  FocusScene s;
  EXPECT_EQ(s.focused(), nullptr) << "no ring before the keyboard is used";
  struct Step {
    Key key;
    int expected;
  };
  const Step steps[] = {
      {Key::Right, 0},                                    // shows the focus on the top-left button, moves nothing
      {Key::Right, 1}, {Key::Right, 2}, {Key::Right, 2},  // nothing further right: stays
      {Key::Down, 3},                                     // 4 is covered, 5 opts out
      {Key::Down, 3},  {Key::Up, 1},    {Key::Left, 0},  {Key::PadRight, 1},
      {Key::Tab, 2},   {Key::Tab, 3},   {Key::Tab, 0},  // reading order, wrapping
  };
  // The steps form one walk: an expected button depends on where the step before left the focus.
  for (const Step& step : steps) {
    s.tap(step.key);
    EXPECT_EQ(s.focused(), s.buttons[step.expected]) << "after key " << static_cast<int>(step.key);
  }
  // Both keys go down in the same frame. The walk ended on button 0, so stepping backwards wraps
  // round to 3, the last in reading order.
  InputFrame shiftTab;
  shiftTab.press(Key::LeftShift);
  shiftTab.press(Key::Tab);
  s.frame(shiftTab);
  EXPECT_EQ(s.focused(), s.buttons[3]);
  EXPECT_TRUE(s.actions->clicks.empty()) << "moving the focus presses nothing";
}

TEST(UiFocus, ReturnSpaceAndPadAPressTheFocusedButtonOnce) {
  FocusScene s;
  s.tap(Key::Return);  // shows the focus on button 0
  EXPECT_TRUE(s.actions->clicks.empty());
  s.tap(Key::Right);
  // Three keys with one click apiece give a count of 3 for button 1, and a key that also fired on
  // release would push it higher.
  for (Key k : {Key::Return, Key::Space, Key::PadA}) s.tap(k);
  EXPECT_EQ(s.actions->clicks, (std::map<int32_t, int>{{1, 3}}));

  s.buttons[1]->setInteractable(false);  // what cannot be clicked loses the focus
  s.tap(Key::Space);
  // Space arrives after button 1 was switched off: the focus falls back to button 0, and the
  // unchanged count shows that the same key press clicked neither of them.
  EXPECT_EQ(s.focused(), s.buttons[0]);
  EXPECT_EQ(s.actions->clicks, (std::map<int32_t, int>{{1, 3}}));
}

TEST(UiFocus, PointingHidesTheRingAndADefaultButtonAnswersReturnAtOnce) {
  FocusScene s;
  s.tap(Key::Down);
  ASSERT_NE(s.focused(), nullptr);
  InputFrame moved;
  moved.mousePosition = Vec2{10, 10};
  s.frame(moved);
  EXPECT_EQ(s.focused(), nullptr);

  // Without a default button the first Return only reveals the focus. With one, the same key
  // reveals and clicks in a single tap, hence the count of 1.
  s.buttons[2]->setDefaultFocus(true);
  s.tap(Key::Return);
  EXPECT_EQ(s.focused(), s.buttons[2]);
  EXPECT_EQ(s.actions->clicks, (std::map<int32_t, int>{{2, 1}})) << "a dialog's default action";

  // The focused button's screen goes away: the focus moves to what is left.
  s.buttons[2]->gameObject().setActive(false);
  // An empty frame is enough: the focus is moved on without any key being pressed.
  s.frame({});
  EXPECT_EQ(s.focused(), s.buttons[0]);
}

TEST(UiFocus, TheRingIsDrawnAroundTheFocusedButton) {
  FocusScene s;
  RecordingBackend backend;
  s.ui().draw(backend, {1280, 720});
  // Draw calls of the menu with no focus shown. The ring must come on top of this number, so the
  // same scene is drawn again after the Tab.
  const size_t before = backend.calls.size();
  s.tap(Key::Tab);
  // Cleared so that the index `before` points at the first call after the menu's own, which is the
  // first side of the ring.
  backend.calls.clear();
  s.ui().draw(backend, {1280, 720});
  ASSERT_EQ(backend.calls.size(), before + 4) << "four sides of a ring";
  const Rect b = s.buttons[0]->rectTransform()->screenRect();
  const Rect top = backend.calls[before].dest;
  EXPECT_LT(top.x, b.x);
  EXPECT_LT(top.y, b.y);
  EXPECT_GT(top.w, b.w);
}

// An icon-only button names itself while the pointer is over it or the
// focus is on it, and only then.
TEST(ButtonCaption, ShowsOnHoverAndOnFocusOnly) {
  FocusScene s;
  GameObject& label = s.element(s.buttons[0]->gameObject(), "Caption", {0, -60}, {150, 30});
  label.addComponent<Text>().setText("Main menu");
  RectTransform& caption = s.rect(label);
  s.buttons[0]->setCaption(&caption);
  s.done(label);
  // Ends a frame before reading the alpha, so the caption has had its update. The step's name is
  // part of the result, which makes a failure say which step went wrong.
  auto shown = [&](const char* when) {
    s.ui().frameEnd(1.f / 60, 1.f / 60);
    return caption.alpha() > 0 ? std::string("shown ") + when : std::string("hidden ") + when;
  };
  const Rect button = s.rect(s.buttons[0]->gameObject()).screenRect();
  const Vec2 over{button.x + button.w / 2, button.y + button.h / 2};
  EXPECT_EQ(shown("at first"), "hidden at first");
  s.pointer(over, false, false);
  EXPECT_EQ(shown("under the pointer"), "shown under the pointer");
  s.pointer({5, 5}, false, false);
  EXPECT_EQ(shown("once the pointer left"), "hidden once the pointer left");
  s.tap(Key::Right);  // the first key shows the focus on the top-left button
  EXPECT_EQ(shown("with the focus"), "shown with the focus");
  s.tap(Key::Right);
  EXPECT_EQ(shown("once the focus moved on"), "hidden once the focus moved on");
}

}  // namespace
}  // namespace bb::test
