#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameMain.h"
#include "levels/LevelRunner.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

constexpr int kLevels = 20;
constexpr uint64_t kSeeds = 5;
constexpr int64_t kTenMinutes = 10 * 60 * 60;  // frames at 1/60 s

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

// Every level can be cleared by the autoplayer within ten minutes of game
// time, whatever the seed: no ball gets out of the walled field, no moving
// brick leaves its line or the field, and no brick is left where no ball
// gets to it. Slow (minutes of game time per run): ctest runs it per level
// under the label "slow" (see tests/CMakeLists.txt), not with the quick suite.
class LevelClear : public ::testing::TestWithParam<int> {};

TEST_P(LevelClear, DISABLED_EverySeedClearsItInTenMinutes) {
  const int level = GetParam();
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
    const LevelRun run = runLevel(level, seed, kTenMinutes);
    ASSERT_TRUE(run.loaded);
    std::printf("level %d seed %d: %s after %.1f s, %d bricks, score %d, %d lives left\n", level,
                static_cast<int>(seed), run.cleared ? "cleared" : (run.gameOver ? "game over" : "not cleared"),
                run.seconds(kRunDt), run.bricks, run.score, run.lives);
    EXPECT_TRUE(run.breaches.empty()) << joined(run.breaches);
    EXPECT_FALSE(run.gameOver);
    EXPECT_TRUE(run.cleared) << run.bricksLeft.size() << " bricks left:" << joined(run.bricksLeft);
  }
}

// Quick: a ball lost on purpose brings up the popup, the autoplayer presses
// its play button, and the level goes on to the end with a life less.
TEST(LevelClearAfterALostBall, TheAutoplayerPressesPlayAndGoesOn) {
  constexpr int64_t kAwayFrames = 6 * 60;  // the serve, up and back down past the paddle
  const LevelRun run = runLevel(5, 1, kTenMinutes, kAwayFrames);
  ASSERT_TRUE(run.loaded);
  EXPECT_TRUE(run.cleared) << run.bricksLeft.size() << " bricks left";
  EXPECT_EQ(run.lives, 4);
}

// The lost-ball popup is the pause popup too; a pause (Escape, on the
// command line as a person would) stays until the player ends it.
TEST(LevelClearAfterALostBall, APauseIsLeftAlone) {
  namespace fs = std::filesystem;
  const ScratchFolder scratch("levels-pause");
  const fs::path& dir = scratch.dir();
  const std::string script = (dir / "pause.txt").string(), dump = (dir / "state.json").string();
  std::ofstream(script) << "4s key tap Escape\n";
  ASSERT_EQ(gameMain({"--content", std::string(BB_BINARY_DIR) + "/content", "--headless", "--level", "5", "--autoplay",
                      "--input", script, "--frames", "480", "--dump", dump}),
            0);
  std::ifstream in(dump);
  const auto state = nlohmann::json::parse(in);
  fs::remove_all(dir);
  EXPECT_EQ(state["timeScale"], 0.0);
  for (const auto& object : state["objects"]) {
    if (object.contains("behaviours") && object["behaviours"].contains("Player")) {
      EXPECT_EQ(object["behaviours"]["Player"]["_gamePaused"], true);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelClear, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "level" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace bb::test
