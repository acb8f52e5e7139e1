// The level selector's buttons and pages, and the level information screen.
#include "MenuFixture.h"
#include "progress/LevelCatalogue.h"
#include "progress/ProgressKeys.h"

namespace bb::test {
namespace {

// The tests write progress straight into the store, open the menu on it and then read the sprites,
// texts and buttons that result.
class MenuLevelsTest : public MenuTest {
 protected:
  MenuLevelsTest() {
    // Medals below stay as written: the one-time migration has run.
    store.setString("version", "2.0.2");
  }
  // A level has a separate key for each medal, so several can be set at once. The value must be
  // the marker of that medal to count.
  void setMedal(int level, Medal medal) { store.setInt(medalKey(level, medal), medalMarker(medal)); }
  // Calls the menu directly instead of clicking through the selector, so no select sound needs to
  // be expected from a click here. Both settle calls let the screens come to rest before a test
  // reads or clicks them.
  void openLevelInfo(int level) {
    openMenu();
    settle();
    menu().GoToLevelInfo(level);
    settle();
  }
};

TEST_F(MenuLevelsTest, LevelButtonsShowLocksAndStarsFromTheStore) {
  struct Case {
    int level;
    const char* sprite;
  };
  unlockLevels(7);
  setMedal(2, Medal::Bronze);
  setMedal(3, Medal::Silver);
  setMedal(4, Medal::Gold);
  setMedal(5, Medal::Gold);
  setMedal(5, Medal::Silver);  // gold is looked at first
  // Without gold the next best counts: silver and bronze together show two stars, not one or
  // three.
  setMedal(6, Medal::Silver);
  setMedal(6, Medal::Bronze);
  store.setInt(medalKey(7, Medal::Gold), 1);  // not the marker: no medal
  store.setInt("level9", 2);                  // only 1 unlocks
  // Opened by its own key while level 8 stays locked, which shows that a lock does not depend on
  // the levels before it.
  store.setInt("level20", 1);
  setMedal(20, Medal::Gold);
  openMenu();
  const Case cases[] = {
      {1, "ui/level_button_0stars"},  {2, "ui/level_button_1star"},  {3, "ui/level_button_2stars"},
      {4, "ui/level_button_3stars"},  {5, "ui/level_button_3stars"}, {6, "ui/level_button_2stars"},
      {7, "ui/level_button_0stars"},  {8, "ui/level_button_locked"}, {9, "ui/level_button_locked"},
      {20, "ui/level_button_3stars"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // The expected sprite also decides the other two checks: a locked button cannot be pressed and
    // hides its number.
    const bool locked = std::string(c.sprite) == "ui/level_button_locked";
    EXPECT_EQ(spriteOf(levelButton(c.level)), c.sprite);
    EXPECT_EQ(part<Button>(levelButton(c.level)).interactable(), !locked);
    EXPECT_EQ(part<Text>(levelButton(c.level) + "/Number").enabled(), !locked);
  }
}

TEST_F(MenuLevelsTest, EveryLevelButtonOpensItsOwnLevel) {
  unlockLevels(20);
  openMenu();
  settle();
  ASSERT_TRUE(click(std::string(kMainButtons) + "/Play"));
  settle();
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    // Levels 11 to 20 are on the second page. One turn is enough, because coming back from the
    // information screen leaves the selector on the page it was on.
    if (n == 11) {
      ASSERT_TRUE(click(std::string(kSelectorContent) + "/NextPage"));
      settle();
    }
    ASSERT_TRUE(click(levelButton(n)));
    // Read before settle: the screen and the level change with the click itself, not when the
    // movement ends.
    EXPECT_EQ(menu().currentScreen(), MenuScreen::LevelInfo);
    EXPECT_EQ(menu().levelNumber(), n);
    settle();
    ASSERT_TRUE(click(info("Back")));
    settle();
    // An ASSERT, since the next round clicks a button of the selector and would only fail for a
    // misleading reason anywhere else.
    ASSERT_EQ(menu().currentScreen(), MenuScreen::LevelSelect);
  }
}

TEST_F(MenuLevelsTest, InformationOfALevelNeverFinished) {
  unlockLevels(3);
  openLevelInfo(3);
  EXPECT_EQ(infoText("Heading"), "Level 3: We <3 U");
  // The catalogue is indexed by the level's number, so entry 3 belongs to level 3; the screenshots
  // below follow the same rule.
  EXPECT_EQ(infoText("Description"), std::string(levelCatalogue().levelDescriptions[3]));
  EXPECT_EQ(infoText("FinishedTimes"), "You've finished this level 0 time(s)");
  // No score has been stored for this level, which is shown as N/A and not as 0.
  EXPECT_EQ(infoText("HiScore"), "N/A");
  EXPECT_EQ(infoText("Target"), "1500");
  EXPECT_EQ(spriteOf(info("Stars")), "ui/stars0");
  EXPECT_EQ(part<Image>(info("Screenshot")).sprite(), menu().levelScreenshots.at(3));
}

TEST_F(MenuLevelsTest, InformationOfAFinishedLevel) {
  unlockLevels(14);
  store.setInt(finishTimesKey(14), 2);
  store.setInt(hiScoreKey(14), 12345);
  setMedal(14, Medal::Gold);
  // A lower medal beside gold must not pull the stars down: three are expected.
  setMedal(14, Medal::Bronze);
  openLevelInfo(14);
  EXPECT_EQ(infoText("Heading"), "Level 14: Layers");
  EXPECT_EQ(infoText("FinishedTimes"), "You've finished this level 2 time(s)");
  EXPECT_EQ(infoText("HiScore"), "12345");
  // Nothing in this test stores a target, so it does not come from the player's progress.
  EXPECT_EQ(infoText("Target"), "1550");
  EXPECT_EQ(spriteOf(info("Stars")), "ui/stars3");
}

TEST_F(MenuLevelsTest, LevelArrowsAtTheEndsAndBeforeLockedLevels) {
  struct Case {
    const char* name;
    int unlocked;
    int level;
    bool previous, next;
  };
  // The next arrow needs the following level to be unlocked; the previous arrow only needs a level
  // before this one. The last row opens a level 21 in the store to show that level 20 is the end
  // all the same.
  const Case cases[] = {
      {"level 1, level 2 locked", 1, 1, false, false},
      {"level 1, level 2 open", 2, 1, false, true},
      {"level 5, level 6 locked", 5, 5, true, false},
      {"level 5, level 6 open", 6, 5, true, true},
      {"level 20, even with level 21 open", 21, 20, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the menu of the row before, so that the next one is opened on the new progress.
    scene.reset();
    unlockLevels(c.unlocked);
    openLevelInfo(c.level);
    EXPECT_EQ(part<Button>(info("PreviousLevel")).interactable(), c.previous);
    EXPECT_EQ(spriteOf(info("PreviousLevel")), c.previous ? "ui/icon_prev" : "ui/icon_prev_disabled");
    EXPECT_EQ(part<Button>(info("NextLevel")).interactable(), c.next);
    EXPECT_EQ(spriteOf(info("NextLevel")), c.next ? "ui/icon_next" : "ui/icon_next_disabled");
    // Keeps the unlocked levels of one row out of the next. It also removes the version, which is
    // written back as the constructor set it.
    store.deleteAll();
    store.setString("version", "2.0.2");
  }
}

TEST_F(MenuLevelsTest, LevelArrowsStepAndClick) {
  unlockLevels(3);
  openLevelInfo(2);
  // Counted after the screen is open, so only the clicks below add to it.
  const int sounds = selectSounds();
  ASSERT_TRUE(click(info("NextLevel")));
  EXPECT_EQ(infoText("Heading"), "Level 3: We <3 U");
  EXPECT_FALSE(click(info("NextLevel")));  // level 4 is locked
  ASSERT_TRUE(click(info("PreviousLevel")));
  ASSERT_TRUE(click(info("PreviousLevel")));
  EXPECT_EQ(menu().levelNumber(), 1);
  EXPECT_FALSE(click(info("PreviousLevel")));
  // The level goes 2, 3, 2, 1 in three clicks that work. The two on disabled arrows make no sound.
  EXPECT_EQ(selectSounds(), sounds + 3);
}

TEST_F(MenuLevelsTest, PageArrowsTurnAndDisableThemselves) {
  openMenu();
  settle();
  ASSERT_TRUE(click(std::string(kMainButtons) + "/Play"));
  settle();
  const std::string content = kSelectorContent;
  // The first page is the one shown, so there is nothing to go back to.
  EXPECT_FALSE(click(content + "/PreviousPage"));
  ASSERT_TRUE(click(content + "/NextPage"));
  settle();
  // Pages are numbered from 1. No levels were unlocked here, so turning pages does not depend on
  // progress.
  EXPECT_EQ(menu().levelSelectorWindow(), 2);
  EXPECT_EQ(spriteOf(content + "/PageIndicator"), "ui/page2");
  EXPECT_FALSE(part<Button>(content + "/NextPage").interactable());
  EXPECT_EQ(spriteOf(content + "/NextPage"), "ui/icon_next_disabled");
  EXPECT_EQ(spriteOf(content + "/PreviousPage"), "ui/icon_prev");
  EXPECT_TRUE(shown(content + "/Levels11to20/View"));
  // The two pages take turns: showing one has to hide the other.
  EXPECT_FALSE(shown(content + "/Levels1to10/View"));

  ASSERT_TRUE(click(content + "/PreviousPage"));
  settle();
  EXPECT_EQ(menu().levelSelectorWindow(), 1);
  EXPECT_EQ(spriteOf(content + "/PageIndicator"), "ui/page1");
  EXPECT_FALSE(part<Button>(content + "/PreviousPage").interactable());
  EXPECT_EQ(spriteOf(content + "/PreviousPage"), "ui/icon_prev_disabled");
  EXPECT_TRUE(part<Button>(content + "/NextPage").interactable());
  EXPECT_TRUE(shown(content + "/Levels1to10/View"));
  EXPECT_FALSE(shown(content + "/Levels11to20/View"));
}

TEST_F(MenuLevelsTest, PlayWaitsThenLoadsTheLevelScene) {
  unlockLevels(4);
  openLevelInfo(4);
  const int sounds = selectSounds();
  ASSERT_TRUE(click(info("Play")));
  EXPECT_EQ(selectSounds(), sounds + 1);
  // Whole lists are compared, so a second wait or a second scene load would fail too.
  EXPECT_EQ(app.waits, std::vector<int>{50});
  EXPECT_EQ(app.loadedNames, std::vector<std::string>{"level4"});
}

TEST_F(MenuLevelsTest, LevelInformationFromTheTitleAndBackToIt) {
  unlockLevels(2);
  openMenu();
  settle();
  menu().GoToLevelInfo(2);
  settle();
  EXPECT_FALSE(shown(kTitle));
  // The selector's panel stays up behind the information screen while its content is hidden, even
  // though the player came from the title and not from the selector.
  EXPECT_TRUE(shown(std::string(kSelector) + "/Panel"));
  EXPECT_FALSE(shown(kSelectorContent));
  EXPECT_TRUE(shown(kInfo));
  // Goes straight to the title without passing the selector, which must then be hidden along with
  // its panel.
  menu().GoToMainMenu();
  settle();
  EXPECT_TRUE(shown(kTitle));
  EXPECT_FALSE(shown(kSelector));
  EXPECT_FALSE(shown(kInfo));
  // The selector's content is back in place for the next visit.
  ASSERT_TRUE(click(std::string(kMainButtons) + "/Play"));
  settle();
  EXPECT_TRUE(shown(kSelectorContent));
}

}  // namespace
}  // namespace bb::test
