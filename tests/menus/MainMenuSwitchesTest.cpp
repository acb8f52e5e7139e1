// The sound and music switches and the help window's tabs.
#include "MenuFixture.h"

namespace bb::test {
namespace {

using Kind = RecordingAudioDevice::Kind;

// The order of sounding and switching differs by direction: going off, the click plays first;
// going on, the switch is set first. So the count runs 1, then still 1 for the silent Help button,
// then 2.
TEST_F(MenuTest, SoundSwitchClicksOnceEachWay) {
  openMenu();
  settle();
  const std::string sound = std::string(kMainButtons) + "/Sound";
  // Taken after opening, which saves on its own account with an empty store. From here each click
  // on the switch must add exactly one save.
  const int64_t saves = store.saveCount();
  ASSERT_TRUE(click(sound));
  EXPECT_EQ(selectSounds(), 1);  // heard before going quiet
  EXPECT_EQ(store.getString("sound"), "off");
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_EQ(spriteOf(sound + "/Icon"), "ui/icon_sound_off");

  ASSERT_TRUE(click(std::string(kMainButtons) + "/Help"));  // silent now
  EXPECT_EQ(selectSounds(), 1);
  // Leaves the help window so that the Sound button can be clicked again.
  keyTap(Key::Escape);
  settle();

  ASSERT_TRUE(click(sound));
  EXPECT_EQ(selectSounds(), 2);  // heard once switched back on
  EXPECT_EQ(store.getString("sound"), "on");
  EXPECT_EQ(store.saveCount(), saves + 2);
  EXPECT_EQ(spriteOf(sound + "/Icon"), "ui/icon_sound_on");
}

// Opening the menu has already started the music once, so switching it back on makes the second
// Play. Both clicks are heard, since the music switch does not touch the sound effects.
TEST_F(MenuTest, MusicSwitchStopsAndRestartsTheMusic) {
  openMenu();
  settle();
  const std::string music = std::string(kMainButtons) + "/Music";
  ASSERT_TRUE(click(music));
  EXPECT_EQ(soundsOf("music_menu", Kind::Stop), 1);
  EXPECT_EQ(store.getString("music"), "off");
  EXPECT_EQ(spriteOf(music + "/Icon"), "ui/icon_music_off");
  ASSERT_TRUE(click(music));
  EXPECT_EQ(soundsOf("music_menu", Kind::Play), 2);
  EXPECT_EQ(store.getString("music"), "on");
  EXPECT_EQ(spriteOf(music + "/Icon"), "ui/icon_music_on");
  EXPECT_EQ(selectSounds(), 2);
}

TEST_F(MenuTest, HelpTabsSwapAndTheLastOneStaysChosen) {
  openMenu();
  settle();
  ASSERT_TRUE(click(std::string(kMainButtons) + "/Help"));
  settle();
  const std::string help = kHelp;
  struct Tab {
    const char* tab;
    const char* page;
  };
  // The order matters: a fresh menu shows Controls, whose tab cannot be clicked, so the round
  // starts elsewhere. It ends on Scoring, not on the default page, so that reopening the window
  // shows whether the choice was kept.
  const Tab tabs[] = {{"ScoringTab", "Scoring"},
                      {"PowerupsTab", "Powerups"},
                      {"SpecialBricksTab", "SpecialBricks"},
                      {"ControlsTab", "Controls"},
                      {"ScoringTab", "Scoring"}};
  for (const Tab& t : tabs) {
    SCOPED_TRACE(t.page);
    ASSERT_TRUE(click(help + "/" + t.tab));
    settle();
    for (const Tab& other : tabs) {
      // Compares the texts, not the pointers. Scoring stands in the table twice, and both entries
      // have to count as current.
      const bool current = std::string(other.page) == t.page;
      EXPECT_EQ(shown(help + "/Pages/" + other.page + "/View"), current) << other.page;
      EXPECT_EQ(part<Button>(help + "/" + other.tab).interactable(), !current) << other.tab;
      EXPECT_EQ(spriteOf(help + "/" + other.tab), current ? "ui/tab_disabled" : "ui/tab_enabled") << other.tab;
    }
  }
  EXPECT_EQ(menu().currentHelpScreen(), MainMenu46::MenuHelpScreen::Scoring);

  // Leaves through the Home button; the same menu object then opens the window again and must
  // still have Scoring chosen.
  ASSERT_TRUE(click(help + "/Home"));
  settle();
  ASSERT_TRUE(click(std::string(kMainButtons) + "/Help"));
  settle();
  EXPECT_TRUE(shown(help + "/Pages/Scoring/View"));
  EXPECT_FALSE(shown(help + "/Pages/Controls/View"));
}

}  // namespace
}  // namespace bb::test
