/*
 * Drives the older menu with simulated clicks and keys and checks what it draws, stores, plays and
 * asks of the application. The layout tests compare the rectangles of the last interface pass with
 * LegacyMenuLayout at two screen sizes; the flow tests use the same layout to aim their clicks at
 * 1280 x 720. Progress and the hand-over key go into the store before openMenu(), because its
 * first frame is the menu's start, which reads them and may lock levels again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legacy/LegacyMenuFixture.h"
#include "legacy/LegacyMenuLayout.h"
#include "progress/ProgressKeys.h"

namespace bb::test {
namespace {

// Compares by position, so the expected list must follow the order in which the menu makes its
// calls. The size check comes first to keep the loop inside both lists; when it fails it leaves
// this helper only, and the calling test goes on.
void expectRects(const std::vector<Rect>& drawn, const std::vector<Rect>& expected) {
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_TRUE(near(drawn[i], expected[i]))
        << "#" << i << ": drawn (" << drawn[i].x << ", " << drawn[i].y << ", " << drawn[i].w << ", " << drawn[i].h
        << "), laid out (" << expected[i].x << ", " << expected[i].y << ", " << expected[i].w << ", " << expected[i].h
        << ")";
  }
}

// The windows at a wide and a squarer screen.
class LegacyMenuLayoutTest : public LegacyMenuTest, public ::testing::WithParamInterface<Screen> {
 protected:
  // Built from the same parameter the tests hand to openMenu(). Left to its default, openMenu()
  // would use 1280 x 720 and the 800 x 600 run would compare two different screens.
  LegacyMenuLayout layout{GetParam()};
};

TEST_P(LegacyMenuLayoutTest, TitleWindow) {
  openMenu(GetParam());
  expectRects(rectsOf(Kind::Window), {layout.window()});
  expectRects(rectsOf(Kind::Label), {layout.titleLabel(), layout.versionLabel()});
  expectRects(rectsOf(Kind::Box), {layout.titleBox()});
  expectRects(rectsOf(Kind::Button), layout.titleButtons());
  EXPECT_TRUE(showsText("v2.0"));
  EXPECT_EQ(imageNameIn(layout.titleLabel()), "ui/title");
}

TEST_P(LegacyMenuLayoutTest, LevelSelectorPages) {
  store.setInt(levelKey(2), 1);
  // Level 2 stays open only if level 1 has been finished; otherwise the menu's start would lock it
  // again. Level 1 needs no key, since the start opens it.
  store.setInt(finishTimesKey(1), 1);
  openMenu(GetParam());
  click(layout.titleButtons()[0]);
  ASSERT_TRUE(menu().isLevelSelect());
  expectRects(rectsOf(Kind::Box), {layout.selectorBox()});
  expectRects(rectsOf(Kind::Label), {layout.selectorLabel()});
  EXPECT_TRUE(showsText("Choose a level to play"));

  // Unlocked levels (1 and 2) carry their number as a second button.
  std::vector<Rect> page1 = {layout.levelButton(1), layout.levelButton(1), layout.levelButton(2),
                             layout.levelButton(2)};
  // Locked levels have one button each, so the page has 4 + 8 + 5 = 17 buttons with the row below.
  for (int n = 3; n <= 10; ++n) page1.push_back(layout.levelButton(n));
  for (const Rect& r : layout.selectorRow()) page1.push_back(r);
  expectRects(rectsOf(Kind::Button), page1);
  EXPECT_TRUE(showsText("1"));
  EXPECT_TRUE(showsText("2"));
  EXPECT_FALSE(showsText("3"));

  click(layout.selectorRow()[3]);
  ASSERT_EQ(menu().page(), 2);
  std::vector<Rect> page2;
  // No level on this page is unlocked, so there are no number buttons: 5 + 5 = 10 in all.
  for (int n = 11; n <= 15; ++n) page2.push_back(layout.levelButton(n));
  for (const Rect& r : layout.selectorRow()) page2.push_back(r);
  expectRects(rectsOf(Kind::Button), page2);
}

TEST_P(LegacyMenuLayoutTest, LevelInformation) {
  // A level's build index under this key makes the menu start on that level's information window,
  // with no clicks through the selector.
  store.setInt(kLoadLevelKey, levelBuildIndex(1));
  openMenu(GetParam());
  ASSERT_TRUE(menu().isLevelInfo());
  expectRects(rectsOf(Kind::Label),
              {layout.infoHeader(), layout.scoreLabel(), layout.starLabel(), layout.screenshotLabel()});
  expectRects(rectsOf(Kind::Box), {layout.description(), layout.screenshotBox()});
  std::vector<Rect> buttons = layout.infoButtons();
  // Two buttons share the play rectangle, so it is expected twice, which makes 4 + 2 = 6 buttons.
  buttons.push_back(layout.playButton());
  buttons.push_back(layout.playButton());
  expectRects(rectsOf(Kind::Button), buttons);
  EXPECT_TRUE(showsText("Level 1: Warmup round"));
  EXPECT_TRUE(showsText("HiScore: 0 / Target: 1800"));  // the first release's target
  EXPECT_TRUE(showsText("PLAY"));
  EXPECT_EQ(imageNameIn(layout.starLabel()), "ui/stars0");
  // The picture the build renders from the level, under the name the menu asks for.
  EXPECT_EQ(imageNameIn(layout.screenshotLabel()), "level1screenshot");
}

TEST_P(LegacyMenuLayoutTest, HelpAndInformationWindows) {
  openMenu(GetParam());
  // Indexes of the help and info buttons in titleButtons(). Both windows share one layout, and the
  // click on the back button returns to the title, where the next round's click needs to land.
  for (int which : {1, 2}) {
    click(layout.titleButtons()[static_cast<size_t>(which)]);
    expectRects(rectsOf(Kind::Label), {layout.textHeading()});
    expectRects(rectsOf(Kind::Box), {layout.textBox()});
    expectRects(rectsOf(Kind::Button), {layout.textBack()});
    EXPECT_TRUE(showsText(which == 1 ? "How to play?" : "About the game"));
    click(layout.textBack());
    EXPECT_FALSE(menu().isHelp() || menu().isInfo());
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LegacyMenuLayoutTest, ::testing::Values(Screen{1280, 720}, Screen{800, 600}),
                         [](const auto& screen) {
                           // Joined by a letter because a test name may hold only letters, digits
                           // and underscores.
                           return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

struct LegacyMenuFlow : LegacyMenuTest {
  LegacyMenuLayout layout{Screen{1280, 720}};
  // Clicks the play button, so the title window must be showing: call it after openMenu() and
  // without a hand-over key in the store.
  void toSelector() { click(layout.titleButtons()[0]); }
};

TEST_F(LegacyMenuFlow, TheHandOverKeyPicksTheFirstWindowAndIsDeleted) {
  struct Case {
    int32_t loadLevel;
    bool selector;
    int32_t level;  // on the information window
  };
  for (const Case& c : {Case{-1, true, 0}, Case{levelBuildIndex(7), false, 7}, Case{levelBuildIndex(15), false, 15}}) {
    store.deleteAll();
    // Level 1 is opened beforehand so that the start has no reason to save on its account. The
    // higher save count checked below then comes from the hand-over key. Levels 7 and 15 stay
    // locked, and their information opens all the same.
    store.setInt(levelKey(1), 1);
    store.setInt(kLoadLevelKey, c.loadLevel);
    const int64_t saves = store.saveCount();
    openMenu();
    EXPECT_EQ(menu().isLevelSelect(), c.selector) << c.loadLevel;
    EXPECT_EQ(menu().isLevelInfo(), !c.selector) << c.loadLevel;
    if (!c.selector) {
      EXPECT_EQ(menu().level(), c.level);
    }
    EXPECT_FALSE(store.hasKey(kLoadLevelKey));
    EXPECT_GT(store.saveCount(), saves);
  }
  // With no key at all the menu stays on the title, unlike with -1, which opens the selector.
  store.deleteAll();
  openMenu();
  EXPECT_FALSE(menu().isLevelSelect() || menu().isLevelInfo());
}

TEST_F(LegacyMenuFlow, ALockedLevelOnlyClicks) {
  openMenu();
  toSelector();
  // Counted after toSelector(), so that the play button's own sound is left out.
  const int clicks = plonks();
  click(layout.levelButton(2));
  EXPECT_EQ(plonks(), clicks + 1);
  EXPECT_TRUE(menu().isLevelSelect());
  EXPECT_FALSE(menu().isLevelInfo());
  EXPECT_TRUE(app.waits.empty());
}

TEST_F(LegacyMenuFlow, AnUnlockedLevelOpensItsInformationAndPlayStartsIt) {
  for (int n = 2; n <= 3; ++n) {
    store.setInt(levelKey(n), 1);
    store.setInt(finishTimesKey(n - 1), 1);
  }
  openMenu();
  toSelector();
  click(layout.levelButton(3));
  EXPECT_FALSE(menu().isLevelSelect());
  ASSERT_TRUE(menu().isLevelInfo());
  EXPECT_EQ(menu().level(), 3);
  // Opening the information waits 50 once; starting the level adds a second wait of 50.
  EXPECT_EQ(app.waits, std::vector<int>{50});
  click(layout.playButton());
  EXPECT_EQ(app.loadedNames, std::vector<std::string>{"level3"});
  EXPECT_EQ(app.waits, (std::vector<int>{50, 50}));
}

TEST_F(LegacyMenuFlow, TheLevelArrowsStopAtLockedLevelsAndAtFifteen) {
  // Unlocking and finishing beyond 15 keeps level 16 open, so the arrow at 15 stops because of the
  // menu's own limit and not because of a lock.
  for (int n = 1; n <= 20; ++n) store.setInt(levelKey(n), 1);
  for (int n = 1; n <= 20; ++n) store.setInt(finishTimesKey(n), 1);
  store.setInt(kLoadLevelKey, levelBuildIndex(15));
  openMenu();
  const Rect previous = layout.infoButtons()[2];
  const Rect next = layout.infoButtons()[3];
  EXPECT_EQ(imageNameIn(next), "legacy/button_next_unavailable");
  click(next);
  EXPECT_EQ(menu().level(), 15);
  EXPECT_EQ(imageNameIn(previous), "legacy/button_prev");
  click(previous);
  EXPECT_EQ(menu().level(), 14);
  EXPECT_EQ(imageNameIn(next), "legacy/button_next");

  // Level 1 has no level before it.
  for (int i = 0; i < 13; ++i) click(previous);
  // Thirteen clicks from level 14 end at 14 - 13 = 1.
  ASSERT_EQ(menu().level(), 1);
  EXPECT_EQ(imageNameIn(previous), "legacy/button_prev_unavailable");
  const int clicks = plonks();
  click(previous);
  EXPECT_EQ(menu().level(), 1);
  // An unavailable arrow is silent, whereas a locked level on the selector still makes its click
  // sound.
  EXPECT_EQ(plonks(), clicks);

  // A locked next level stops the arrow too.
  store.setInt(levelKey(2), 0);
  // Pictures are read from the last pass, so a new one must run before the changed lock can show.
  step();
  EXPECT_EQ(imageNameIn(next), "legacy/button_next_unavailable");
  click(next);
  EXPECT_EQ(menu().level(), 1);
}

TEST_F(LegacyMenuFlow, MedalsShowByMarkerOnTheSelectorAndByPresenceOnTheInformation) {
  store.setInt(levelKey(2), 1);
  store.setInt(levelKey(3), 1);
  // The selector wants the marker value and shows no stars for this 1, while the information
  // window accepts any stored medal key and shows three.
  store.setInt(medalKey(2, Medal::Gold), 1);  // not the marker
  store.setInt(medalKey(3, Medal::Silver), kSilverMarker);
  store.setInt(medalKey(3, Medal::Bronze), kBronzeMarker);
  // Finishing levels 1 and 2 keeps 2 and 3 open through the start; level 4 has no key and shows as
  // locked.
  for (int n = 1; n <= 2; ++n) store.setInt(finishTimesKey(n), 1);
  openMenu();
  toSelector();
  EXPECT_EQ(imageNameIn(layout.levelButton(1)), "ui/level_button_0stars");
  EXPECT_EQ(imageNameIn(layout.levelButton(2)), "ui/level_button_0stars");
  EXPECT_EQ(imageNameIn(layout.levelButton(3)), "ui/level_button_2stars");
  EXPECT_EQ(imageNameIn(layout.levelButton(4)), "ui/level_button_locked");
  click(layout.levelButton(2));
  EXPECT_EQ(imageNameIn(layout.starLabel()), "ui/stars3");
}

TEST_F(LegacyMenuFlow, SwitchingSoundOffIsSilentAndOnIsHeard) {
  openMenu();
  const Rect sound = layout.titleButtons()[5];
  const int clicks = plonks();
  click(sound);
  EXPECT_FALSE(menu().isSoundOn());
  EXPECT_EQ(store.getString(kSoundKey), kSwitchOff);
  // The new setting already governs the click that changes it: switching off adds no sound,
  // switching on adds one.
  EXPECT_EQ(plonks(), clicks);
  EXPECT_EQ(imageNameIn(sound), "legacy/button_sound_off");
  click(sound);
  EXPECT_TRUE(menu().isSoundOn());
  EXPECT_EQ(store.getString(kSoundKey), kSwitchOn);
  EXPECT_EQ(plonks(), clicks + 1);
}

TEST_F(LegacyMenuFlow, TheMusicSwitchStopsAndStartsTheMenuMusic) {
  openMenu();
  EXPECT_EQ(soundsOf("music_menu", RecordingAudioDevice::Kind::Play), 1);
  const Rect music = layout.titleButtons()[4];
  click(music);
  EXPECT_FALSE(menu().isMusicOn());
  EXPECT_EQ(store.getString(kMusicKey), kSwitchOff);
  EXPECT_EQ(soundsOf("music_menu", RecordingAudioDevice::Kind::Stop), 1);
  click(music);
  EXPECT_EQ(store.getString(kMusicKey), kSwitchOn);
  // The counts are running totals: one start when the menu opened, a second when the music came
  // back.
  EXPECT_EQ(soundsOf("music_menu", RecordingAudioDevice::Kind::Play), 2);
}

// The retained-UI menu counts any text but "off" as on; this one only "on".
TEST_F(LegacyMenuFlow, ASwitchWithAnUnknownTextIsOff) {
  store.setString(kMusicKey, "maybe");
  // The comparison minds case, so "ON" counts as off too.
  store.setString(kSoundKey, "ON");
  openMenu();
  EXPECT_FALSE(menu().isMusicOn());
  EXPECT_FALSE(menu().isSoundOn());
  EXPECT_EQ(soundsOf("music_menu", RecordingAudioDevice::Kind::Play), 0);
}

TEST_F(LegacyMenuFlow, TheBackKeyStepsBackAndQuitsFromTheTitle) {
  store.setInt(kLoadLevelKey, levelBuildIndex(1));
  openMenu();
  // Each press goes back one window: information to selector, selector to title, help to title.
  // Only a press on the bare title quits, which is why the quit count is still 0 after help
  // closes.
  backKey();
  EXPECT_TRUE(menu().isLevelSelect());
  EXPECT_FALSE(menu().isLevelInfo());
  backKey();
  EXPECT_FALSE(menu().isLevelSelect());
  click(layout.titleButtons()[1]);
  backKey();
  EXPECT_FALSE(menu().isHelp());
  EXPECT_EQ(app.quits, 0);
  backKey();
  EXPECT_EQ(app.quits, 1);
  EXPECT_EQ(app.waits.back(), 50);
}

TEST_F(LegacyMenuFlow, ClearAndDebugApplyWhenTheMenuStarts) {
  store.setInt(levelKey(5), 1);
  store.setInt(hiScoreKey(1), 900);
  // The fields are set before the first frame because the start is what acts on them. Clearing
  // comes before the unlocking, so the high score is gone while levels 1 to 15 are open.
  openMenu({1280, 720}, [](MainMenu& m) {
    m.clear = true;
    m.debug = true;
  });
  EXPECT_FALSE(store.hasKey(hiScoreKey(1)));
  for (int n = 1; n <= 15; ++n) EXPECT_TRUE(isUnlocked(store, n)) << n;
  toSelector();
  EXPECT_EQ(imageNameIn(layout.levelButton(10)), "ui/level_button_0stars");
}

TEST_F(LegacyMenuFlow, TheHelpTextFollowsThePlatform) {
  openMenu({1280, 720}, [](MainMenu& m) { m.androidBuild = true; });
  click(layout.titleButtons()[1]);
  bool phone = false;
  // Searching backwards from position 0 can match only at the very start, so this asks whether a
  // box's text begins with the sentence, whatever follows it.
  for (const Drawn& d : drawnOf(Kind::Box))
    phone |= d.text.rfind("You control the paddle with swipe gestures.", 0) == 0;
  EXPECT_TRUE(phone);
}

}  // namespace
}  // namespace bb::test
