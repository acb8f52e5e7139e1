/*
 * Checks the darkness that a lights-out bomb brings: the level light goes off, a timer on the
 * player runs down, and the HUD counts the seconds until the light returns. The tests set off a
 * bomb by hand, step frames, and compare light, timer, HUD and switch sounds. They also cover a
 * second bomb, a hold in mid-darkness and what still shines.
 */
#include <functional>
#include <string>
#include <vector>

#include "bonuses/BonusFixture.h"
#include "platform/render/PointLight.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bb::test {
namespace {

struct DarknessTest : BonusFixture {
  PointLight* levelLight = nullptr;

  void SetUp() override {
    open();
    skipCountDown();
    hud->noOfBombsAtOnceAllowed = 10;
    levelLight = scene->find("levellight")->getComponent<PointLight>();
  }
  // Forces the lights-out kind and explodes the bomb directly, so no brick or ball is needed. A
  // null bomb ends this helper only, not the calling test.
  void lightsOut() {
    Bomb* bomb = hud->gimmeaBomb({10, 0, 0});
    ASSERT_NE(bomb, nullptr);
    field<bool>(*bomb, "_bomb") = false;
    bomb->xplode(nullptr);
  }
  const Text& counter() const { return *hud->lightsOutBonusText; }
  // Needs both the lit icon and the counter, so a false result does not tell which of them is off.
  bool indicatorOn() const {
    return hud->lightsOutBonusImage->sprite() == hud->lightsOutEnabled && counter().enabled();
  }
};

TEST_F(DarknessTest, ALightsOutBombDarkensForFiveSecondsCountedDownOnTheHud) {
  ASSERT_TRUE(levelLight->enabled());
  EXPECT_FALSE(indicatorOn());
  lightsOut();
  EXPECT_FALSE(levelLight->enabled());
  EXPECT_EQ(plays("light_switch"), 1);
  EXPECT_TRUE(indicatorOn());
  EXPECT_FLOAT_EQ(player->lightTimer, 5);

  std::vector<std::string> shown;
  int frameCount = 0;
  // The cap of 400 frames ends the loop if the light never returns; 5 s at 60 frames a second
  // should take 300.
  while (!levelLight->enabled() && frameCount < 400) {
    frames(1);
    ++frameCount;
    // Keeps a text only when it changes. The seconds are rounded up: 4.98 left shows "5", and "0"
    // never appears in the dark.
    if (!levelLight->enabled() && (shown.empty() || shown.back() != counter().text()))
      shown.push_back(counter().text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_NEAR(frameCount, 300, 1);
  // Back on the frame the timer ran out, with the switch's sound.
  EXPECT_EQ(player->lightTimer, 0);
  EXPECT_EQ(plays("light_switch"), 2);
  EXPECT_EQ(hud->lightsOutBonusImage->sprite(), hud->lightsOutDisabled);
  EXPECT_FALSE(counter().enabled());
}

TEST_F(DarknessTest, ASecondLightsOutBombAddsFiveSecondsSilently) {
  lightsOut();
  frames(60);
  lightsOut();
  EXPECT_EQ(plays("light_switch"), 1);
  // 5 s less the 60 frames run, plus 5 more, leaves 9. The 536 frames that follow make 8.93 s,
  // still dark; five more make 9.02 s, and the light is back.
  EXPECT_NEAR(player->lightTimer, 9, 0.01f);
  frames(1);
  EXPECT_EQ(counter().text(), "9");
  frames(535);
  EXPECT_FALSE(levelLight->enabled());
  frames(5);
  EXPECT_TRUE(levelLight->enabled());
  EXPECT_EQ(plays("light_switch"), 2);
}

// The pause, and the wait after a lost ball (time runs on there), both hold
// the darkness where it was.
struct HeldDarkness : DarknessTest, ::testing::WithParamInterface<bool> {};

TEST_P(HeldDarkness, ResumesFromWhereItStood) {
  const bool paused = GetParam();
  lightsOut();
  frames(90);
  const float left = player->lightTimer;
  const std::string text = counter().text();
  if (paused) {
    hud->pauseGame();
  } else {
    player->setGamePausedDeath(true);
  }
  // 90 frames leave 3.5 s. This hold lasts 4 s, so a timer that kept running would have ended the
  // darkness.
  frames(240);
  EXPECT_EQ(player->lightTimer, left);
  EXPECT_EQ(counter().text(), text);
  EXPECT_FALSE(levelLight->enabled());
  player->setGamePaused(false);
  player->setGamePausedDeath(false);
  services.time.timeScale = 1;
  frames(30);
  EXPECT_NEAR(player->lightTimer, left - 0.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldDarkness, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Paused" : "BallLost"; });

TEST_F(DarknessTest, InTheDarkOnlyTheBallsInPlayGiveLight) {
  ballHeldAt({-6, -2, 0});
  ballHeldAt({6, -2, 0});
  lightsOut();
  frames(1);
  std::vector<const GameObject*> lit;
  for (const auto& object : scene->objects()) {
    for (const PointLight* light : object->getComponents<PointLight>()) {
      if (light->enabled() && object->activeInHierarchy()) lit.push_back(object.get());
    }
  }
  // Lights are collected one by one, so this also fails if a ball carries two lit ones.
  ASSERT_EQ(lit.size(), 2u);
  for (const GameObject* object : lit) EXPECT_TRUE(object->getComponent<Ball>()->isActive);
}

}  // namespace
}  // namespace bb::test
