// Horizontal swipes: how far a finger must travel, one swipe per touch, and
// where they stop.
#include "MenuFixture.h"

namespace bb::test {
namespace {

using TouchKind = InputFrame::TouchKind;

// Screen points (1280x720) on empty parts of the panels, away from buttons.
constexpr float kSelectorY = 610;
constexpr float kInfoY = 430;

class MenuSwipeTest : public MenuTest {
 protected:
  void openLevelSelection() {
    openMenu();
    settle();
    ASSERT_TRUE(click(std::string(kMainButtons) + "/Play"));
    settle();
  }
  // Calls the menu directly instead of clicking a level button, so a test can also start from a
  // level that is still locked.
  void openLevelInfo(int level) {
    openMenu();
    settle();
    menu().GoToLevelInfo(level);
    settle();
  }
  // A whole swipe: down, one move by dx, up.
  void swipe(float dx, float y) {
    touch(TouchKind::Down, 640, y);
    touch(TouchKind::Move, 640 + dx, y);
    touch(TouchKind::Up, 640 + dx, y);
  }
};

// The limit is exclusive: from 640 to 615 is 25 pixels and does nothing, 614 makes 26 and turns
// the page. The page turns while the finger is still down, and swiping() holds until it lifts.
TEST_F(MenuSwipeTest, MoreThanTwentyFivePixelsTurnsThePage) {
  openLevelSelection();
  touch(TouchKind::Down, 640, kSelectorY);
  touch(TouchKind::Move, 615, kSelectorY);
  EXPECT_FALSE(menu().swiping());
  EXPECT_EQ(menu().levelSelectorWindow(), 1);
  touch(TouchKind::Move, 614, kSelectorY);
  EXPECT_TRUE(menu().swiping());
  EXPECT_EQ(menu().levelSelectorWindow(), 2);
  touch(TouchKind::Up, 614, kSelectorY);
  EXPECT_FALSE(menu().swiping());

  // The other way, measured from where this touch began.
  touch(TouchKind::Down, 600, kSelectorY);
  // 625 and 626 are 25 and 26 pixels from this touch's start at 600. Measured from the first
  // touch's 640 they would still count as movement to the left.
  touch(TouchKind::Move, 625, kSelectorY);
  EXPECT_EQ(menu().levelSelectorWindow(), 2);
  touch(TouchKind::Move, 626, kSelectorY);
  EXPECT_EQ(menu().levelSelectorWindow(), 1);
  touch(TouchKind::Up, 626, kSelectorY);
  settle();
  EXPECT_TRUE(shown(std::string(kSelectorContent) + "/Levels1to10/View"));
  EXPECT_FALSE(shown(std::string(kSelectorContent) + "/Levels11to20/View"));
}

// Page numbers stay within 1 and 2 and do not wrap round. A swipe that leads nowhere is silent as
// well, so three swipes add only one sound to that of the Play button.
TEST_F(MenuSwipeTest, PagesTurnOnlyTowardsTheOtherPage) {
  openLevelSelection();
  swipe(+60, kSelectorY);  // page 1 has nothing before it
  EXPECT_EQ(menu().levelSelectorWindow(), 1);
  swipe(-60, kSelectorY);
  swipe(-60, kSelectorY);  // nor page 2 anything after it
  EXPECT_EQ(menu().levelSelectorWindow(), 2);
  EXPECT_EQ(selectSounds(), 2);  // the Play button and one page turn
}

// The move to 600 uses up the touch: 400 would be another long swipe to the left and 900 one to
// the right, yet the level stays at 3. Only a new touch brings level 4.
TEST_F(MenuSwipeTest, OneSwipePerTouch) {
  unlockLevels(5);
  openLevelInfo(2);
  touch(TouchKind::Down, 640, kInfoY);
  touch(TouchKind::Move, 600, kInfoY);
  EXPECT_EQ(menu().levelNumber(), 3);
  touch(TouchKind::Move, 400, kInfoY);
  touch(TouchKind::Move, 900, kInfoY);
  EXPECT_EQ(menu().levelNumber(), 3);
  touch(TouchKind::Up, 900, kInfoY);
  swipe(-40, kInfoY);
  EXPECT_EQ(menu().levelNumber(), 4);
  EXPECT_EQ(infoText("Heading"), "Level 4: Two thumbs up!");
}

// A swipe to the left goes to the next level and needs it unlocked: with 3 levels open, 3 stays at
// 3; with 4 open it goes to 4. The way back has no such condition: with only level 1 open, a swipe
// to the right still goes from 3 to 2.
TEST_F(MenuSwipeTest, InformationSwipesStopAtTheEndsAndAtLockedLevels) {
  struct Case {
    const char* name;
    int unlocked;  // levels 1..unlocked
    int from;
    float dx;
    int to;
  };
  const Case cases[] = {
      {"right at level 1", 20, 1, +40, 1},        {"left at level 20", 20, 20, -40, 20},
      {"left onto a locked level", 3, 3, -40, 3}, {"left onto an unlocked level", 4, 3, -40, 4},
      {"left onto level 20", 20, 19, -40, 20},    {"right from a level beyond the unlocked ones", 1, 3, +40, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.reset();
    // Unlocking only adds keys. Without emptying the store, the 20 levels of the first case would
    // still be open in the case that expects level 4 to be locked.
    store.deleteAll();
    unlockLevels(c.unlocked);
    openLevelInfo(c.from);
    swipe(c.dx, kInfoY);
    EXPECT_EQ(menu().levelNumber(), c.to);
    EXPECT_EQ(menu().currentScreen(), MenuScreen::LevelInfo);
  }
}

// The swipes are 80 pixels long, far over the limit, and all 20 levels are open, so neither
// distance nor a lock can be why nothing happens. The page number is checked too, since a page
// turned out of sight would only be noticed later.
TEST_F(MenuSwipeTest, SwipesElsewhereChangeNothing) {
  unlockLevels(20);
  openMenu();
  settle();
  for (const char* button : {"", "Help", "Info"}) {
    SCOPED_TRACE(*button ? button : "title");
    if (*button) {
      ASSERT_TRUE(click(std::string(kMainButtons) + "/" + button));
      settle();
    }
    const MenuScreen before = menu().currentScreen();
    const int sounds = selectSounds();
    swipe(-80, 100);
    swipe(+80, 100);
    EXPECT_EQ(menu().currentScreen(), before);
    EXPECT_EQ(menu().levelSelectorWindow(), 1);
    EXPECT_EQ(selectSounds(), sounds);
    EXPECT_EQ(menu().currentHelpScreen(), MainMenu46::MenuHelpScreen::Controls);
    if (*button) {
      // Returns to the title, where the next button can be clicked. The title's own round skips
      // this, because Escape would quit there.
      keyTap(Key::Escape);
      settle();
    }
  }
}

// click() does not pass through the touch input, so the finger stays down during both clicks. The
// buttons accept them, hence the ASSERT_TRUE, but the menu ignores them without a sound. Otherwise
// one gesture could change the level twice.
TEST_F(MenuSwipeTest, ArrowsWaitForTheSwipingFingerToLift) {
  unlockLevels(5);
  openLevelInfo(2);
  touch(TouchKind::Down, 640, kInfoY);
  touch(TouchKind::Move, 600, kInfoY);
  ASSERT_EQ(menu().levelNumber(), 3);
  const int sounds = selectSounds();
  ASSERT_TRUE(click(info("NextLevel")));
  ASSERT_TRUE(click(info("PreviousLevel")));
  EXPECT_EQ(menu().levelNumber(), 3);
  EXPECT_EQ(selectSounds(), sounds);
  touch(TouchKind::Up, 600, kInfoY);
  ASSERT_TRUE(click(info("NextLevel")));
  EXPECT_EQ(menu().levelNumber(), 4);
}

}  // namespace
}  // namespace bb::test
