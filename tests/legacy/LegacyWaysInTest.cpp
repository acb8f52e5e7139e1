#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "app/GameMain.h"
#include "platform/content/ContentCheck.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(BB_BINARY_DIR) + "/content";

// The program run headless with the older screens, its state dumped.
struct LegacyWaysIn : ::testing::Test {
  ScratchFolder scratch{"legacy"};
  const fs::path& dir = scratch.dir();

  nlohmann::json run(std::vector<std::string> args) {
    const std::string dump = (dir / "state.json").string();
    args.insert(args.begin(), {"--content", kContent, "--headless", "--dump", dump});
    EXPECT_EQ(gameMain(args), 0);
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
  }
  static const nlohmann::json* behaviour(const nlohmann::json& state, const std::string& name) {
    for (const auto& object : state["objects"]) {
      if (object.contains("behaviours") && object["behaviours"].contains(name)) return &object["behaviours"][name];
    }
    return nullptr;
  }
  std::string levelFile(const std::string& grid) {
    const fs::path file = dir / "level.json";
    std::ofstream(file) << R"({"grid": [")" << grid << R"("]})";
    return file.string();
  }
};

TEST_F(LegacyWaysIn, TheVariantFilesPassTheContentCheck) {
  registerGameClasses();  // the check builds these scenes, behaviours and all
  for (const std::string& problem : checkAllContent(kContent)) {
    for (const char* file : {"scenes/menu_legacy.json", "scenes/level_scaffold_legacy.json"}) {
      EXPECT_NE(problem.rfind(std::string(file) + ":", 0), 0u) << problem;
    }
  }
}

TEST_F(LegacyWaysIn, TheOlderMenuStandsAtTheMenusBuildIndex) {
  const auto state = run({"--legacy-menu", "--scene", "menu", "--frames", "3"});
  EXPECT_EQ(state["scene"]["buildIndex"], 1);
  EXPECT_EQ(state["scene"]["name"], "menu");
  ASSERT_NE(behaviour(state, "MainMenu"), nullptr);
  EXPECT_EQ(behaviour(state, "MainMenu46"), nullptr);
  EXPECT_EQ(state["store"]["level1"], 1);
}

TEST_F(LegacyWaysIn, WithoutTheSwitchesTheUsualScreensStay) {
  const auto menu = run({"--scene", "menu", "--frames", "2"});
  EXPECT_NE(behaviour(menu, "MainMenu46"), nullptr);
  EXPECT_EQ(behaviour(menu, "MainMenu"), nullptr);
  const auto level = run({"--level", "1", "--frames", "2"});
  EXPECT_EQ(behaviour(level, "BACKUPGameHUD"), nullptr);
}

TEST_F(LegacyWaysIn, EveryLevelGetsTheOlderHudWithItsOwnBricks) {
  const auto state = run({"--legacy-hud", "--level", "2", "--frames", "3"});
  EXPECT_EQ(state["scene"]["buildIndex"], 3);
  const nlohmann::json* legacy = behaviour(state, "BACKUPGameHUD");
  ASSERT_NE(legacy, nullptr);
  EXPECT_GT((*legacy)["_blockCount"].get<int>(), 0);
  EXPECT_EQ((*legacy)["_playerScoreText"], " 00000");
  // The level file's limits, set on GameHUD, reach the older HUD.
  const nlohmann::json* hud = behaviour(state, "GameHUD");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ((*legacy)["powerupsSoftLimit"], (*hud)["powerupsSoftLimit"]);
  EXPECT_EQ((*legacy)["noOfBombsAtOnceAllowed"], (*hud)["noOfBombsAtOnceAllowed"]);
}

// Black and white bricks are no part of the older HUD's count: the level
// is won once the countdown is over. A level file keeps its finish under
// its own keys, as with the newer HUD, and unlocks nothing.
TEST_F(LegacyWaysIn, ALevelOfBlackAndWhiteBricksIsWonAtOnce) {
  const auto state = run({"--legacy-hud", "--level-file", levelFile("W K W"), "--as-level", "4", "--frames", "200"});
  EXPECT_EQ(state["store"]["file:level.json:finishtimes"], 1);
  EXPECT_FALSE(state["store"].contains("level5"));
  EXPECT_FALSE(state["store"].contains("level4finishtimes"));
  EXPECT_TRUE((*behaviour(state, "BACKUPGameHUD"))["levelDoneRanOnce"].get<bool>());
}

// A whole level played by the autoplayer with the older HUD; slow, so it
// runs under the "slow" label only.
TEST_F(LegacyWaysIn, DISABLED_TheAutoplayerClearsLevelOneWithTheOlderHud) {
  const auto state = run({"--legacy-hud", "--level", "1", "--autoplay", "--frames", "40000"});
  const nlohmann::json& legacy = *behaviour(state, "BACKUPGameHUD");
  EXPECT_EQ(legacy["_blockCount"], 0);
  EXPECT_TRUE(legacy["levelDoneRanOnce"].get<bool>());
  EXPECT_EQ(state["store"]["level2"], 1);
  EXPECT_EQ(state["store"]["level1finishtimes"], 1);
}

}  // namespace
}  // namespace bb::test
