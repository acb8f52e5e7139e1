// The level's HUD at every screen shape, with its longest texts: the top bar
// with both counters up, the lost-ball popup with each of its headers, game
// over, and the level-complete popup with each verdict. Nothing is cut off,
// nothing lies over anything else, no text runs out of its box, and the
// banners' headers stay on one line.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flow/LevelSceneTest.h"
#include "menus/ScreenLayout.h"

namespace bb::test {
namespace {

struct ScreenShape {
  const char* name;
  Screen size;
};

class HudLayout : public LevelSceneTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  void SetUp() override {
    services.screen = GetParam().size;
    openLevel(1);
    pastCountDown();
  }
  const GameObject& object(const std::string& path) { return element(path).gameObject(); }

  // A popup: on screen, its parts apart from each other (the dim and the
  // panel are the backdrop), every text inside its box, the header on one
  // line on its banner.
  void expectPopupFits(const std::string& popup, const std::string& where) {
    SCOPED_TRACE(where);
    ScreenLayout layout(*scene);
    layout.draw();
    layout.expectOnScreen(object(popup));
    layout.expectApart(ScreenLayout::childrenOf(object(popup), {"Dim", "Panel"}));
    layout.expectApart(ScreenLayout::childrenOf(object(popup + "/Buttons")));
    layout.expectTextsFit(object(popup));
    layout.expectTextsFit(object(popup + "/Header"), /*oneLine=*/true);
    // Each button's name, shown as the pointer rests on it: inside the panel.
    const Rect panel = element(popup + "/Panel").screenRect();
    for (Button* button : object(popup + "/Buttons").getComponentsInChildren<Button>()) {
      if (!button->caption() || !element(button->caption()->path()).gameObject().activeInHierarchy()) continue;
      button->setPointerState(true, false);
      scene->system<UiSystem>().frameEnd(kDt, kDt);
      layout.draw();
      EXPECT_TRUE(ScreenLayout::inside(button->caption()->screenRect(), panel))
          << ScreenLayout::describe(*button->caption()) << " leaves the panel";
      layout.expectTextsFit(button->caption()->gameObject(), /*oneLine=*/true);
      button->setPointerState(false, false);
      scene->system<UiSystem>().frameEnd(kDt, kDt);
    }
  }
};

TEST_P(HudLayout, TheTopBarKeepsItsPartsApartWithBothCountersUp) {
  hud->paddleBonus(-3);
  hud->lightBonusOn();
  hud->lightBonusTime("10");
  field<int32_t>(*player, "_score") = 99999;
  hud->updateScoreView();
  ScreenLayout layout(*scene);
  layout.draw();
  const GameObject& bar = object("HUD/Canvas/Top Bar");
  layout.expectOnScreen(bar);
  layout.expectApart(ScreenLayout::childrenOf(bar));
  layout.expectApart(ScreenLayout::childrenOf(object("HUD/Canvas/Top Bar/Score Panel")));
  layout.expectTextsFit(bar, /*oneLine=*/true);
}

TEST_P(HudLayout, ThePausePopupFitsEveryHeader) {
  hud->pauseGame();
  expectPopupFits(kPausePopup, "paused");
  hud->continueAfterDeath();
  std::set<std::string> seen;
  for (int i = 0; i < 300 && seen.size() < 10; ++i) {
    hud->playerDied();
    const std::string header = textOf(std::string(kPausePopup) + "/Header/Text");
    if (seen.insert(header).second) expectPopupFits(kPausePopup, header);
  }
  EXPECT_EQ(seen.size(), 10u);
  loseLastLife();
  expectPopupFits(kPausePopup, "game over");
}

// Level 1 aims at 1500: one run per verdict of the rating.
TEST_P(HudLayout, TheLevelCompletePopupFitsEveryVerdict) {
  struct Run {
    int32_t score, lives;
  };
  for (Run run :
       {Run{1500, 5}, Run{1500, 3}, Run{750, 4}, Run{750, 3}, Run{750, 2}, Run{500, 5}, Run{500, 1}, Run{100, 5}}) {
    openLevel(1);
    pastCountDown();
    completeWith(run.score, run.lives);
    frames(60);
    expectPopupFits(kCompletePopup, std::to_string(run.score) + " with " + std::to_string(run.lives) + " lives");
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudLayout,
                         ::testing::Values(ScreenShape{"Wide", {1280, 720}}, ScreenShape{"FullHd", {1920, 1080}},
                                           ScreenShape{"Tall", {720, 1280}}, ScreenShape{"FourByThree", {1024, 768}},
                                           ScreenShape{"Square", {900, 900}}, ScreenShape{"TallerPhone", {1080, 2340}},
                                           ScreenShape{"TallestPhone", {1080, 2400}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bb::test
