// Opening the menu: first start, the switches as stored, the hand-over from
// a level scene, and the back key on every screen.
#include "MenuFixture.h"
#include "progress/ProgressKeys.h"

namespace bb::test {
namespace {

using Kind = RecordingAudioDevice::Kind;

// Nothing is stored beforehand, so level1 and the version read below must have been written by
// opening the menu. Both switches have no key either and come up as on.
TEST_F(MenuTest, FirstStartWithAnEmptyStore) {
  openMenu();
  EXPECT_EQ(store.getInt("level1"), 1);
  EXPECT_EQ(store.getString("version"), "2.0.2");
  EXPECT_EQ(soundsOf("music_menu", Kind::Play), 1);
  EXPECT_EQ(spriteOf(std::string(kMainButtons) + "/Sound/Icon"), "ui/icon_sound_on");
  EXPECT_EQ(spriteOf(std::string(kMainButtons) + "/Music/Icon"), "ui/icon_music_on");
  EXPECT_EQ(menu().currentScreen(), MenuScreen::MainMenu);
  // Coming up on the title makes no click sound; the hand-overs from a level, tested further down,
  // make exactly one.
  EXPECT_EQ(selectSounds(), 0);

  // The views slide, so what is in sight is judged only after 40 frames; the state checked above
  // is already set after the first one.
  settle();
  for (const char* view : {kTitle, kMainButtons, kVersion}) EXPECT_TRUE(shown(view)) << view;
  for (const char* view : {kSelector, kInfo, kHelp, kAbout}) EXPECT_FALSE(shown(view)) << view;
  // Only level 1 is open.
  EXPECT_TRUE(part<Button>(levelButton(1)).interactable());
  EXPECT_FALSE(part<Button>(levelButton(2)).interactable());

  ASSERT_TRUE(click(std::string(kMainButtons) + "/Help"));
  settle();
  EXPECT_TRUE(shown(std::string(kHelp) + "/Pages/Controls/View"));
  EXPECT_FALSE(shown(std::string(kHelp) + "/Pages/Scoring/View"));
  // The tab of the page in view cannot be clicked, which is how the window marks the current tab.
  EXPECT_FALSE(part<Button>(std::string(kHelp) + "/ControlsTab").interactable());
}

// Both switches compare with the exact text "off". A missing key, "OFF" and "no" all leave them
// on, so a damaged setting never silences the game.
TEST_F(MenuTest, OnlyTheTextOffSwitchesOff) {
  struct Case {
    const char* stored;  // nullptr: no key
    bool on;
  };
  for (const Case c : {Case{nullptr, true}, Case{"on", true}, Case{"", true}, Case{"OFF", true}, Case{"no", true},
                       Case{"off", false}}) {
    SCOPED_TRACE(c.stored ? c.stored : "(missing)");
    // The old scene goes first, then the store and the recording are emptied, so neither a running
    // menu nor its last sounds can reach into the next case.
    scene.reset();
    store.deleteAll();
    // soundsOf counts the whole recording. Without clearing, the second case would find two starts
    // of music_menu instead of one.
    audio.clearEvents();
    if (c.stored) {
      store.setString("music", c.stored);
      store.setString("sound", c.stored);
    }
    openMenu();
    EXPECT_EQ(menu().musicOn(), c.on);
    EXPECT_EQ(menu().soundOn(), c.on);
    EXPECT_EQ(soundsOf("music_menu", Kind::Play), c.on ? 1 : 0);
    EXPECT_EQ(spriteOf(std::string(kMainButtons) + "/Music/Icon"), c.on ? "ui/icon_music_on" : "ui/icon_music_off");
    EXPECT_EQ(spriteOf(std::string(kMainButtons) + "/Sound/Icon"), c.on ? "ui/icon_sound_on" : "ui/icon_sound_off");
  }
}

// The level scene leaves its build index under "loadlevel", and the menu turns it back into the
// level number: levelBuildIndex(4) must come out as level 4.
TEST_F(MenuTest, BackFromALevelOpensItsInformationWithoutTheTitle) {
  unlockLevels(4);
  store.setInt("loadlevel", levelBuildIndex(4));
  // With the version already stored, opening has no version to write. Otherwise that save would
  // upset the count compared at the end.
  store.setString("version", "2.0.2");
  store.save();
  const int64_t saves = store.saveCount();
  // Uses open() instead of openMenu(), which would run the first frame unchecked. The loop below
  // looks at every frame from the first on, so even a single frame with the title in sight fails.
  open("scenes/menu.json", "menu", 1);
  for (int i = 0; i < 40; ++i) {
    frame();
    ASSERT_FALSE(shown(kTitle)) << "frame " << i;
    ASSERT_FALSE(shown(kMainButtons)) << "frame " << i;
  }
  EXPECT_EQ(menu().currentScreen(), MenuScreen::LevelInfo);
  EXPECT_EQ(menu().levelNumber(), 4);
  EXPECT_TRUE(shown(std::string(kSelector) + "/Panel"));
  // Behind the level information only the selector's panel stays in sight; its content, with the
  // level buttons, is hidden.
  EXPECT_FALSE(shown(kSelectorContent));
  EXPECT_TRUE(shown(kInfo));
  EXPECT_EQ(infoText("Heading"), "Level 4: Two thumbs up!");
  // Deleted; the deletion waits for the next save.
  EXPECT_FALSE(store.hasKey("loadlevel"));
  EXPECT_EQ(store.saveCount(), saves);
  EXPECT_EQ(selectSounds(), 1);
}

// The other hand-over: a text under "initialscreen" instead of a build index. Here the key's
// deletion is saved at once, hence saves + 1, while "loadlevel" is deleted without a save of its
// own.
TEST_F(MenuTest, BackFromALevelForTheLevelSelection) {
  store.setString("initialscreen", "levelselect");
  store.setString("version", "2.0.2");
  store.save();
  const int64_t saves = store.saveCount();
  open("scenes/menu.json", "menu", 1);
  // No frame has run yet. The key is read and deleted, the screen chosen and the click sounded
  // while the scene is being built.
  EXPECT_FALSE(store.hasKey("initialscreen"));
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_EQ(menu().currentScreen(), MenuScreen::LevelSelect);
  EXPECT_EQ(selectSounds(), 1);
  settle();
  EXPECT_TRUE(shown(kSelectorContent));
  EXPECT_FALSE(shown(kTitle));
  EXPECT_FALSE(shown(kInfo));
  // The back key still leads to the title.
  keyTap(Key::Escape);
  settle();
  EXPECT_TRUE(shown(kTitle));
  EXPECT_FALSE(shown(kSelector));
}

TEST_F(MenuTest, BackKeyOnEachScreen) {
  struct Case {
    const char* name;
    const char* openWith;  // a button path below the canvas; nullptr: stay on the title
    MenuScreen after;
    const char* inSight;
  };
  const Case cases[] = {
      {"level selection", "MainButtons/View/Play", MenuScreen::MainMenu, kTitle},
      {"help", "MainButtons/View/Help", MenuScreen::MainMenu, kTitle},
      {"about", "MainButtons/View/Info", MenuScreen::MainMenu, kTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the scene is rebuilt for each case; the store and the app's records carry over. So the
    // check for zero quits covers all the cases run so far, not just the current one.
    scene.reset();
    openMenu();
    settle();
    ASSERT_TRUE(click(std::string("MenuCanvas/") + c.openWith));
    settle();
    keyTap(Key::Escape);
    settle();
    EXPECT_EQ(menu().currentScreen(), c.after);
    EXPECT_TRUE(shown(c.inSight));
    EXPECT_FALSE(shown(kSelector));
    EXPECT_FALSE(shown(kHelp));
    EXPECT_FALSE(shown(kAbout));
    // Escape quits from the title only. On these screens it must be used up by the way back, and
    // not also reach the quit.
    EXPECT_EQ(app.quits, 0);
  }
}

TEST_F(MenuTest, BackKeyOnTheLevelInformationReturnsToTheSelector) {
  openMenu();
  settle();
  ASSERT_TRUE(click(std::string(kMainButtons) + "/Play"));
  settle();
  // Level 1 needs no unlocking here, since opening the menu with an empty store has already
  // unlocked it.
  ASSERT_TRUE(click(levelButton(1)));
  settle();
  ASSERT_EQ(menu().currentScreen(), MenuScreen::LevelInfo);
  keyTap(Key::Back);  // the phone's back button is the same key
  settle();
  EXPECT_EQ(menu().currentScreen(), MenuScreen::LevelSelect);
  EXPECT_TRUE(shown(kSelectorContent));
  EXPECT_FALSE(shown(kInfo));
  EXPECT_FALSE(shown(kTitle));
}

// The key and the Quit button differ: the key makes no click sound and asks for no wait, so the
// quit must be there right after the tap, without settling.
TEST_F(MenuTest, BackKeyOnTheTitleQuitsAtOnce) {
  openMenu();
  settle();
  keyTap(Key::Escape);
  EXPECT_EQ(app.quits, 1);
  EXPECT_TRUE(app.waits.empty());
  EXPECT_EQ(selectSounds(), 0);
}

// The button asks for a 50 ms wait after its click sound. Comparing the whole list also proves
// that there is just one wait.
TEST_F(MenuTest, QuitButtonClicksWaitsThenQuits) {
  openMenu();
  settle();
  ASSERT_TRUE(click(std::string(kMainButtons) + "/Quit"));
  EXPECT_EQ(selectSounds(), 1);
  EXPECT_EQ(app.waits, std::vector<int>{50});
  EXPECT_EQ(app.quits, 1);
}

// The editor is asked for by scene name, so the request shows up in loadedNames and not among the
// build indices.
TEST_F(MenuTest, TheEditorButtonWaitsThenOpensTheLevelEditor) {
  openMenu();
  settle();
  ASSERT_TRUE(click(std::string(kMainButtons) + "/Editor"));
  EXPECT_EQ(app.waits, std::vector<int>{50});
  EXPECT_EQ(app.loadedNames, std::vector<std::string>{"editor"});
}

}  // namespace
}  // namespace bb::test
