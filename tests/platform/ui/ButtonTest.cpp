/*
 * Drives buttons through simulated pointers and input frames and checks clicks, hit order, method
 * bindings and tint. ButtonScene builds a menu whose button names a registered method, so a click
 * travels from the pointer event through the UI system and the button to a behaviour that counts
 * it. The scene also replaces the log sink for its lifetime, which lets a test read failed
 * bindings back as text. Presses, switched-off parts and counters persist within a scene, so
 * table-driven tests build a new one per case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bb::test {
namespace {

// Counts calls instead of acting, so a test can tell one click from two. Bindings name these
// methods by the strings given in describe(), which must match the names passed to addOnClick().
struct MenuActions : Behaviour {
  int plays = 0;
  std::vector<int> levels;
  void play() { ++plays; }
  void openLevel(int32_t level) { levels.push_back(level); }
  static void describe(ClassBuilder<MenuActions>& c) {
    c.method("play", &MenuActions::play).method("openLevel", &MenuActions::openLevel);
  }
};

// Scenes are built many times in one process, but the class must be added once. The function-local
// static runs add() on the first call and skips it later; the comma expression supplies the bool
// to store.
void registerOnce() {
  static const bool registered = (Registry::global().add<MenuActions>("UiTestMenuActions"), true);
  (void)registered;
}

// A canvas with a 200x100 button in the middle bound to MenuActions::play,
// and a log sink that keeps the problems.
struct ButtonScene : UiFixture {
  GameObject* root = nullptr;
  GameObject* buttonObject = nullptr;
  Button* button = nullptr;
  MenuActions* actions = nullptr;
  std::vector<std::string> problems;
  LogSink previous;

  // On the default 1280x720 screen one canvas unit is one pixel, so the button covers x 540 to 740
  // and y 310 to 410. The first point is its centre, the second lies well clear of it.
  static constexpr Vec2 kInside{640, 360};
  static constexpr Vec2 kOutside{100, 100};

  ButtonScene() {
    registerOnce();
    // The sink captures this, so it must not outlive the scene object; the destructor puts the
    // previous sink back.
    previous = setLogSink([this](std::string_view m) { problems.emplace_back(m); });
    root = &canvas("Menu");
    GameObject& controller = scene->createObject("Controller");
    actions = &controller.addComponent<MenuActions>();
    buttonObject = &element(*root, "Play", {0, 0}, {200, 100});
    buttonObject->addComponent<Image>();
    button = &buttonObject->addComponent<Button>();
    // The empty third field means a call without an argument. The constructor adds this binding,
    // so each test starts with one listener already on the button.
    button->addOnClick({&controller, "play", std::nullopt});
    // The controller is not a child of the menu root, so done(*root) does not cover it and it
    // needs its own creation pass.
    controller.runCreate();
    done(*root);
  }
  // Runs before the members are destroyed, so nothing logged later can reach the problems vector
  // after it has gone.
  ~ButtonScene() { setLogSink(previous); }
};

TEST(ButtonClick, NeedsDownAndUpInside) {
  struct Case {
    const char* name;
    Vec2 down, up;
    int clicks;
  };
  const Case cases[] = {
      {"down and up inside", ButtonScene::kInside, {700, 380}, 1},
      {"dragged off before release", ButtonScene::kInside, ButtonScene::kOutside, 0},
      {"pressed elsewhere, released on it", ButtonScene::kOutside, ButtonScene::kInside, 0},
  };
  for (const Case& c : cases) {
    ButtonScene s;
    s.pointer(c.down, true, false);
    // A press alone must not click, whichever case is running; the count may change on the release
    // only.
    EXPECT_EQ(s.actions->plays, 0) << c.name << ": nothing happens on the way down";
    s.pointer(c.up, false, true);
    EXPECT_EQ(s.actions->plays, c.clicks) << c.name;
  }

  ButtonScene s;  // a second finger going up elsewhere does not end the first press
  // Ids 5 and 6 are two separate fingers. Finger 6 presses and lifts outside while 5 is still
  // down, so the press has to be remembered per id for the last line to give one click.
  s.pointer(ButtonScene::kInside, true, false, 5);
  s.pointer(ButtonScene::kOutside, true, false, 6);
  s.pointer(ButtonScene::kOutside, false, true, 6);
  s.pointer(ButtonScene::kInside, false, true, 5);
  EXPECT_EQ(s.actions->plays, 1);
}

TEST(ButtonClick, IgnoredWhenNotInteractableHiddenOrInactive) {
  struct Case {
    const char* name;
    std::function<void(ButtonScene&)> spoil;
  };
  const Case cases[] = {
      {"not interactable", [](ButtonScene& s) { s.button->setInteractable(false); }},
      {"canvas hidden", [](ButtonScene& s) { s.root->getComponent<Canvas>()->setEnabled(false); }},
      {"button inactive", [](ButtonScene& s) { s.buttonObject->setActive(false); }},
      {"button component off", [](ButtonScene& s) { s.button->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    ButtonScene s;
    // Spoils a finished scene, so the change reaches a button that has already been created and
    // enabled.
    c.spoil(s);
    s.tap(ButtonScene::kInside);
    // The direct call must refuse as well: click() checks the same conditions as the pointer route
    // and reports false.
    EXPECT_FALSE(s.button->click()) << c.name;
    EXPECT_EQ(s.actions->plays, 0) << c.name;
  }

  ButtonScene s;  // hidden between press and release: no click either
  s.pointer(ButtonScene::kInside, true, false);
  s.root->getComponent<Canvas>()->setEnabled(false);
  s.pointer(ButtonScene::kInside, false, true);
  s.root->getComponent<Canvas>()->setEnabled(true);
  // The canvas is visible again, but the press was dropped while it was hidden. A second release
  // without a new press must therefore leave the count at 0.
  s.pointer(ButtonScene::kInside, false, true);
  EXPECT_EQ(s.actions->plays, 0);
  // Shows that the zero above came from the lost press and not from a button left unusable after
  // the canvas returned.
  EXPECT_TRUE(s.button->click());
  EXPECT_EQ(s.actions->plays, 1);
}

TEST(ButtonClick, TopmostTargetTakesThePress) {
  ButtonScene s;
  auto& popupActions = s.scene->createObject("Popup Controller").addComponent<MenuActions>();
  // Over the button: a later sibling, then a canvas drawn above it that was made first.
  GameObject& cover = s.element(*s.root, "Cover", {0, 0}, {50, 50});
  auto& coverImage = cover.addComponent<Image>();
  GameObject& popup = s.canvas("Popup", 10);
  GameObject& ok = s.element(popup, "Ok", {300, 0}, {100, 100});
  ok.addComponent<Image>();
  ok.addComponent<Button>().addOnClick({&popupActions.gameObject(), "play", std::nullopt});
  GameObject& label = s.element(ok, "Label", {0, 0}, {100, 100});
  label.addComponent<Text>().setText("OK");  // a label takes the press for its button
  s.done(cover);
  s.done(popup);
  popupActions.gameObject().runCreate();

  // The cover spans 615 to 665 across and 335 to 385 down, so it lies over the tapped centre. It
  // has no button, yet it still swallows the press.
  s.tap(ButtonScene::kInside);
  EXPECT_EQ(s.actions->plays, 0) << "the cover blocks the button below";
  coverImage.setRaycastTarget(false);
  s.tap(ButtonScene::kInside);
  EXPECT_EQ(s.actions->plays, 1) << "a graphic that is no raycast target lets the press through";

  // The Ok button sits 300 units right of the centre: 640 + 300 = 940.
  s.tap({940, 360});
  EXPECT_EQ(popupActions.plays, 1);
  s.rect(ok).setAnchoredPosition({0, 0});  // now the higher canvas covers the play button
  s.tap(ButtonScene::kInside);
  EXPECT_EQ(popupActions.plays, 2);
  EXPECT_EQ(s.actions->plays, 1);
  // The label is the topmost graphic here, but the handler reported is the button on its parent.
  EXPECT_EQ(s.ui().handlerAt(ButtonScene::kInside), ok.getComponent<Button>());
  EXPECT_EQ(s.ui().handlerAt(ButtonScene::kOutside), nullptr);
}

TEST(ButtonBindings, CallRegisteredMethodsWithAndWithoutArgument) {
  ButtonScene s;
  GameObject& controller = s.actions->gameObject();
  // Adds to the binding from the constructor, so one tap runs five bindings: two succeed and three
  // log a problem each. A failing binding must not stop those after it.
  s.button->addOnClick({&controller, "openLevel", 7});
  s.button->addOnClick({&controller, "play", 3});  // play takes no argument
  s.button->addOnClick({&controller, "missing", std::nullopt});
  s.button->addOnClick({nullptr, "play", std::nullopt});
  s.tap(ButtonScene::kInside);
  EXPECT_EQ(s.actions->plays, 1);
  EXPECT_EQ(s.actions->levels, std::vector<int>{7});
  ASSERT_EQ(s.problems.size(), 3u);
  // The message names the signature that was looked for. The count of plays stays at 1, so play()
  // was not called with the argument dropped.
  EXPECT_NE(s.problems[0].find("'play(int)'"), std::string::npos) << s.problems[0];
  EXPECT_NE(s.problems[1].find("Menu/Play"), std::string::npos) << s.problems[1];

  // The lookup result is dereferenced directly, which relies on the scene's constructor having
  // registered the class.
  const ClassInfo& info = *Registry::global().byName("UiTestMenuActions");
  // The last argument says whether the binding carries a value. A method matches only if its
  // parameter list agrees, so openLevel is found with true and not with false.
  EXPECT_NE(bindingMethod(info, "openLevel", true), nullptr);
  EXPECT_EQ(bindingMethod(info, "openLevel", false), nullptr);
}

TEST(ButtonTint, FollowsHoverPressAndInteractable) {
  ButtonScene s;
  auto* image = s.buttonObject->getComponent<Image>();
  s.button->setFadeDuration(0.2f);
  // Advances the fade by dt and returns the tint now on the image. The default dt equals the fade
  // duration, so a plain call gives the finished colour.
  auto tintAfterFrame = [&](float dt = 0.2f) {
    s.ui().frameEnd(0, dt);
    return image->tint();
  };
  EXPECT_EQ(tintAfterFrame(), s.button->normalColor());
  s.pointer(ButtonScene::kInside, false, false);  // the mouse moves over it
  EXPECT_EQ(s.button->state(), Button::State::Highlighted);
  EXPECT_EQ(tintAfterFrame(), s.button->highlightedColor());
  s.pointer(ButtonScene::kInside, true, false);
  EXPECT_EQ(tintAfterFrame(), s.button->pressedColor());
  s.pointer(ButtonScene::kOutside, false, false);  // held, but dragged off
  EXPECT_EQ(s.button->state(), Button::State::Normal);
  s.pointer(ButtonScene::kOutside, false, true);
  s.button->setInteractable(false);
  // A frame of zero length reads the colour the fade starts from without moving it.
  const Color from = tintAfterFrame(0), to = s.button->disabledColor();
  // Half of the 0.2 second fade has passed, so the alpha must lie midway between start and target.
  EXPECT_NEAR(tintAfterFrame(0.1f).a, (from.a + to.a) / 2, 1e-4) << "fades over fadeDuration";
  EXPECT_EQ(tintAfterFrame(), to);
}

TEST(ButtonInput, MouseAndTouchesFromTheInputSnapshot) {
  ButtonScene s;
  // Follows the runtime's order: the input takes in the frame first, then the UI reads pointers
  // from that updated input. Swapping the two would hand the UI the previous frame.
  auto frame = [&](const InputFrame& in) {
    s.input.update(in, 1.f / 60);
    s.ui().handlePointer(s.input);
  };
  InputFrame press;
  press.mousePosition = ButtonScene::kInside;
  press.mouseButtons.push_back({MouseButton::Left, true, ButtonScene::kInside});
  frame(press);
  InputFrame release;
  release.mouseButtons.push_back({MouseButton::Left, false, ButtonScene::kInside});
  frame(release);
  EXPECT_EQ(s.actions->plays, 1) << "the mouse clicks once (its own touch is not a second click)";
  // An empty frame separates the mouse release from the touch that follows.
  frame({});

  InputFrame down;
  down.touch(3, InputFrame::TouchKind::Down, ButtonScene::kInside);
  frame(down);
  InputFrame up;
  up.touch(3, InputFrame::TouchKind::Up, ButtonScene::kInside);
  frame(up);
  frame({});
  // The touch adds one click to the one from the mouse, so the shared counter goes from 1 to 2.
  EXPECT_EQ(s.actions->plays, 2);

  InputFrame cancel;
  cancel.touch(4, InputFrame::TouchKind::Down, ButtonScene::kInside);
  frame(cancel);
  InputFrame cancelled;
  cancelled.touch(4, InputFrame::TouchKind::Cancel, ButtonScene::kInside);
  frame(cancelled);
  EXPECT_EQ(s.actions->plays, 2) << "a cancelled touch does not click";
}

}  // namespace
}  // namespace bb::test
