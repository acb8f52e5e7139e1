// The older HUD's windows at every screen shape: the score box and pause
// button in play, the pause, lost-ball, game-over and level-complete
// windows. Every widget stays on the screen and inside its window, no two
// buttons overlap, the title clears the buttons, and every text drawn stays
// inside the window it is drawn in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "legacy/LegacyHudFixture.h"
#include "legacy/LegacyMenuFixture.h"
#include "menus/ScreenLayout.h"
#include "platform/render/NullRenderBackend.h"

namespace bb::test {
namespace {

// Where the pass paints its texts, measured the way headless runs measure
// them (line breaks and wrapping included), and the window clip each is in.
class TextPlaces : public NullRenderBackend {
 public:
  using NullRenderBackend::NullRenderBackend;
  void setClipRect(std::optional<Rect> clip) override { _clip = clip; }
  void drawText(std::string_view text, const TextStyle&, Rect box) override {
    texts.push_back({std::string(text), box, _clip});
  }
  struct Placed {
    std::string text;
    Rect box;
    std::optional<Rect> clip;
  };
  std::vector<Placed> texts;

 private:
  std::optional<Rect> _clip;
};

// The checks, for a fixture at any screen shape.
struct LegacyHudLayoutBase : LegacyHudFixture {
  explicit LegacyHudLayoutBase(Screen screen) : LegacyHudFixture(2, screen) {}

  void expectFits(const std::string& where) {
    SCOPED_TRACE(where);
    const Rect screen{0, 0, static_cast<float>(services.screen.width), static_cast<float>(services.screen.height)};
    std::vector<Drawn> controls;
    const Drawn* title = nullptr;
    const std::vector<Drawn> all = drawn();
    for (const Drawn& d : all) {
      EXPECT_TRUE(ScreenLayout::inside(d.rect, screen)) << describe(d) << " leaves the screen";
      if (d.clip) {
        EXPECT_TRUE(ScreenLayout::inside(d.rect, *d.clip)) << describe(d) << " leaves its window";
      }
      if (d.kind == Kind::Button || (d.kind == Kind::Box && d.clip)) controls.push_back(d);
      if (d.kind == Kind::Label && d.clip && !title) title = &d;
    }
    for (size_t i = 0; i < controls.size(); ++i) {
      for (size_t j = i + 1; j < controls.size(); ++j) {
        // The pause and lost-ball windows' button area is an empty box the
        // buttons sit on and around.
        const bool area = controls[i].kind == Kind::Box && controls[i].text.empty();
        if (area && controls[j].kind == Kind::Button) continue;
        EXPECT_TRUE(ScreenLayout::apart(controls[i].rect, controls[j].rect))
            << describe(controls[i]) << " overlaps " << describe(controls[j]);
      }
      if (title) {
        EXPECT_TRUE(ScreenLayout::apart(title->rect, controls[i].rect))
            << "the title " << describe(*title) << " overlaps " << describe(controls[i]);
      }
    }
    // The texts as the pass paints them (each at its measured size), each
    // inside the window it is in.
    TextPlaces paint{services.screen};
    scene->system<ImguiSystem>().draw(paint);
    for (const TextPlaces::Placed& t : paint.texts) {
      EXPECT_TRUE(ScreenLayout::inside(t.box, t.clip.value_or(screen))) << '"' << t.text << "\" runs out of its window";
    }
    // ... and inside its own widget (the texts are painted in the widgets'
    // order, so the n-th painting of a text belongs to its n-th widget).
    size_t next = 0;
    for (const Drawn& d : all) {
      if (d.text.empty()) continue;
      while (next < paint.texts.size() && paint.texts[next].text != d.text) ++next;
      if (next == paint.texts.size()) break;
      EXPECT_TRUE(ScreenLayout::inside(paint.texts[next++].box, d.rect))
          << '"' << d.text << "\" runs out of " << describe(d);
    }
  }
  static std::string describe(const Drawn& d) {
    return "\"" + d.text + "\" at " + std::to_string(d.rect.x) + ", " + std::to_string(d.rect.y) + " size " +
           std::to_string(d.rect.w) + " x " + std::to_string(d.rect.h);
  }
};

struct LegacyHudLayout : ::testing::TestWithParam<Screen>, LegacyHudLayoutBase {
  LegacyHudLayout() : LegacyHudLayoutBase(GetParam()) {}
  void SetUp() override {
    keepLevelRunning();
    open();
    steps(2);
    player->changeScore(123456);  // the widest score
    step();
  }
};

TEST_P(LegacyHudLayout, InPlayAndPaused) {
  expectFits("in play");
  escape();
  ASSERT_TRUE(player->isGamePaused());
  expectFits("paused");
}

TEST_P(LegacyHudLayout, ALostBallOnTheLastLifeAndGameOver) {
  pastCountDown();
  player->changeLives(1 - player->getLives());
  session().playerDied();
  step();
  expectFits("the last life");
  for (int guard = 0; guard < 100 && !player->isGamePausedGameOver(); ++guard) {
    if (player->isGamePausedDeath()) {
      player->setGamePausedDeath(false);
      player->spawnBall(0);
    }
    for (Ball* b : balls()) {
      if (b->isActive) player->removeBall(b);
    }
    step();
  }
  ASSERT_TRUE(player->isGamePausedGameOver());
  expectFits("game over");
}

// Level 1's first-release target is 1800: gold, silver, bronze and none.
struct LegacyCompleteLayout : ::testing::TestWithParam<std::tuple<Screen, int>>, LegacyHudLayoutBase {
  LegacyCompleteLayout() : LegacyHudLayoutBase(std::get<0>(GetParam())) {}
};

TEST_P(LegacyCompleteLayout, TheLevelCompleteWindowWithItsMedal) {
  brick("White Block", {-14.4f, 7.5f, 0});
  open();
  step();
  player->changeScore(std::get<1>(GetParam()));
  for (int i = 0; i < 185 && !player->isGamePausedLevelComplete(); ++i) step();
  ASSERT_TRUE(player->isGamePausedLevelComplete());
  step();
  expectFits(legacy->gotMedal());
}

const auto kShapes =
    ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}, Screen{720, 1280}, Screen{1080, 2400}, Screen{1024, 768});
std::string shapeName(Screen s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

INSTANTIATE_TEST_SUITE_P(Screens, LegacyHudLayout, kShapes, [](const auto& p) { return shapeName(p.param); });
INSTANTIATE_TEST_SUITE_P(Screens, LegacyCompleteLayout,
                         ::testing::Combine(kShapes, ::testing::Values(1800, 900, 600, 10)), [](const auto& p) {
                           return shapeName(std::get<0>(p.param)) + "_score" + std::to_string(std::get<1>(p.param));
                         });

}  // namespace
}  // namespace bb::test
