// Every screen of the menu fits a wide and a tall screen: nothing is cut off
// at the edges, no two buttons lie on top of each other, and no text runs
// out of its box.
#include <fstream>

#include "MenuFixture.h"
#include "ScreenLayout.h"
#include "levels/BrickLevels.h"
#include "platform/content/ContentLevelFiles.h"
#include "play/PlayClasses.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

struct ScreenShape {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  bb::Screen size;
};

class MenuLayoutTest : public MenuTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  // A page of the player's levels with the longest texts a row shows.
  void fillMyLevels() {
    const std::string long30 = "Really quite a long level name";
    // The name is 61 characters long: 30, a space, 30. Each stream is a temporary that closes at
    // the end of its statement, so the file is complete before the menu reads it.
    std::ofstream(scratch.dir() / "a.json") << R"({"name": ")" << long30 << " " << long30 << R"(", "grid": ["G"]})";
    std::ofstream(scratch.dir() / "b.json") << R"({"grid": ["G Q Q Q Q"]})";
    std::ofstream(scratch.dir() / "c.json") << "{ not json";
    for (const char* name : {"d.json", "e.json"}) std::ofstream(scratch.dir() / name) << R"({"grid": ["G"]})";
    // The largest 32-bit number, for the widest hi-score a row can show.
    store.setInt("file:d.json:hiscore", 2147483647);
    registerPlayClasses();  // the bricks' tags
    registerBrickLevels();
    // Set only here, so a visit to the page before this call finds no levels.
    services.levelFiles = &levelFiles;
  }

  void expectEverythingFits(const std::string& where) {
    SCOPED_TRACE(where);
    const bb::Screen size = services.screen;
    std::vector<const RectTransform*> buttons;
    for (const auto& object : scene->objects()) {
      const RectTransform* rect = object->getComponent<RectTransform>();
      // Hidden elements may lie anywhere, and the background may reach past the edges.
      if (!rect || !rect->shown() || object->name() == "Background") continue;
      const Rect r = rect->screenRect();
      // Half a pixel of tolerance, so that rounding in the scaled layout does not count as cut
      // off.
      constexpr float kSlack = 0.5f;
      EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= size.width + kSlack &&
                  r.y + r.h <= size.height + kSlack)
          << rect->path() << " at " << r.x << ", " << r.y << " size " << r.w << " x " << r.h;
      if (object->getComponent<Button>()) buttons.push_back(rect);
    }
    ScreenLayout layout(*scene);
    layout.draw();
    layout.expectTextsFit(*scene->find("MenuCanvas"));
    for (size_t i = 0; i < buttons.size(); ++i) {
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const Rect a = buttons[i]->screenRect(), b = buttons[j]->screenRect();
        // Two buttons are apart if a gap separates them on either axis. Touching edges are
        // allowed: one from 0 to 100 and the next from 100 on do not overlap.
        const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        EXPECT_TRUE(apart) << buttons[i]->path() << " overlaps " << buttons[j]->path();
      }
    }
  }

  // Must be declared before levelFiles, which takes its folder's path on construction.
  ScratchFolder scratch{"menu-layout"};
  ContentLevelFiles levelFiles{content, scratch.dir().string()};
};

TEST_P(MenuLayoutTest, EveryScreenFits) {
  // Set before the scene is built, so the layout has this shape from its first frame.
  services.screen = GetParam().size;
  unlockLevels(20);
  openMenu();
  settle();
  expectEverythingFits("title");
  ASSERT_TRUE(click(std::string(kMainButtons) + "/Play"));
  settle();
  expectEverythingFits("level selection, page 1");
  menu().nextLevelSelectorWindow();
  settle();
  expectEverythingFits("level selection, page 2");
  menu().GoToLevelInfo(16);  // the longest name
  settle();
  expectEverythingFits("level information");
  menu().GoToLevelSelect();
  settle();
  // The first visit checks the page with no levels to list; the files appear only afterwards.
  menu().GoToMyLevels();
  settle();
  expectEverythingFits("my levels, none");
  fillMyLevels();
  // Called again while the page is already open, this reads the folder anew. The list has all five
  // files, including the one without a name and the one that is not valid JSON.
  menu().GoToMyLevels();
  ASSERT_EQ(menu().myLevels().size(), 5u);
  expectEverythingFits("my levels");
  menu().GoToMainMenu();
  settle();
  menu().GoToHelpWindow();
  // Each round checks the tab in view and only then switches to the next. Starting from Controls,
  // that covers Controls, Scoring, Powerups and SpecialBricks; the last call just leads back to
  // Controls.
  for (auto tab : {&MainMenu46::HelpWindowScoring, &MainMenu46::HelpWindowPowerups,
                   &MainMenu46::HelpWindowSpecialBricks, &MainMenu46::HelpWindowControls}) {
    settle();
    expectEverythingFits("help, tab " + std::to_string(static_cast<int>(menu().currentHelpScreen())));
    (menu().*tab)();
  }
  menu().GoToMainMenu();
  settle();
  menu().GoToInfoWindow();
  settle();
  expectEverythingFits("about");
  menu().GoToMainMenu();
  settle();
  ASSERT_TRUE(click(std::string(kMainButtons) + "/Options"));
  settle();
  expectEverythingFits("options");
}

// Runs the whole tour once for each shape. The name generator puts the shape into the test's name,
// as in EveryScreenFits/Wide, so a failure tells which screen it was.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayoutTest,
                         ::testing::Values(ScreenShape{"Wide", {1280, 720}}, ScreenShape{"Tall", {720, 1280}},
                                           ScreenShape{"FourByThree", {1024, 768}}, ScreenShape{"Square", {900, 900}},
                                           ScreenShape{"TallerPhone", {1080, 2340}},
                                           ScreenShape{"FullHd", {1920, 1080}},
                                           ScreenShape{"TallestPhone", {1080, 2400}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bb::test
