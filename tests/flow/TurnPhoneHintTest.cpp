// The "turn your phone" hint of a level: up in portrait for a touch player,
// gone on its side, never in the way of the game.
#include <gtest/gtest.h>

#include <string>

#include "flow/LevelSceneTest.h"
#include "menus/ScreenLayout.h"

namespace bb::test {
namespace {

// Root of the hint; the tests add "/Panel" or "/Panel/Text" to reach its parts.
constexpr const char* kHint = "HUD/Canvas/Turn Phone";

struct TurnPhoneHint : LevelSceneTest {
  // Sets only the touch screen flag and adds no finger, so the hint is tested without a touch on
  // the field.
  InputFrame onATouchScreen() const {
    InputFrame frame;
    frame.touchScreen = true;
    return frame;
  }
  bool hintShown() const { return shown(std::string(kHint) + "/Panel/Text"); }
};

// Both conditions must hold, and portrait means higher than wide: the square 900x900 screen shows
// no hint even to a touch player.
TEST_F(TurnPhoneHint, ShowsInPortraitOnlyForATouchPlayer) {
  struct Case {
    Screen screen;
    bool touch;
    bool shown;
  };
  for (const Case c : {Case{{412, 892}, true, true}, Case{{412, 892}, false, false}, Case{{892, 412}, true, false},
                       Case{{900, 900}, true, false}, Case{{1080, 2400}, true, true}}) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) +
                 (c.touch ? " touch" : " no touch"));
    // The size is set before the level opens, and each case opens the level anew.
    services.screen = c.screen;
    openLevel(1);
    frames(2, c.touch ? onATouchScreen() : InputFrame{});
    EXPECT_EQ(hintShown(), c.shown);
  }
}

TEST_F(TurnPhoneHint, GoesWhenThePhoneIsTurnedAndTheLevelPlaysOnUnderIt) {
  services.screen = {412, 892};
  openLevel(1);
  frames(1, onATouchScreen());
  ASSERT_TRUE(hintShown());
  pastCountDown();
  EXPECT_NE(ballInPlay(), nullptr) << "the countdown ran under the hint";
  EXPECT_FALSE(player->anyPauseFlag());
  EXPECT_EQ(services.time.timeScale, 1);

  // Only the screen size changes here; the level is not reopened. These frames pass no touch input
  // of their own, yet the hint must return in portrait, so the touch screen seen in the first
  // frame has to keep counting.
  services.screen = {892, 412};
  frames(1);
  EXPECT_FALSE(hintShown());
  services.screen = {412, 892};
  frames(1);
  EXPECT_TRUE(hintShown());
}

// A finger on the hint steers the paddle as anywhere else on the field.
TEST_F(TurnPhoneHint, TakesNoTouches) {
  services.screen = {412, 892};
  openLevel(1);
  frames(1, onATouchScreen());
  ASSERT_TRUE(hintShown());
  // The centre of the panel is probed, where the hint would catch a finger if it took touches. A
  // null result means no interface element claims the point.
  const Rect panel = element(std::string(kHint) + "/Panel").screenRect();
  EXPECT_EQ(scene->system<UiSystem>().raycast({panel.x + panel.w / 2, panel.y + panel.h / 2}), nullptr);
}

TEST_F(TurnPhoneHint, FitsEveryPhoneUnderTheTopBar) {
  // All four sizes are portrait, since the hint would not be up to measure otherwise.
  for (const Screen screen : {Screen{412, 892}, Screen{1071, 2319}, Screen{720, 1280}, Screen{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    services.screen = screen;
    openLevel(1);
    frames(1, onATouchScreen());
    ScreenLayout layout(*scene);
    layout.draw();
    const GameObject& hint = element(std::string(kHint) + "/Panel").gameObject();
    layout.expectOnScreen(hint);
    // Checks the panel against the top bar; the next call checks the panel's own children against
    // each other.
    layout.expectApart({&hint, &element("HUD/Canvas/Top Bar").gameObject()});
    layout.expectApart(ScreenLayout::childrenOf(hint));
    layout.expectTextsFit(hint);
  }
}

}  // namespace
}  // namespace bb::test
