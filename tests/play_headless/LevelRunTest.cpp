/*
 * Runs whole levels headless through the program's entry point and checks the state dumped at the
 * end, and separately checks the content files of the first two levels. Each run goes through one
 * helper that adds the common arguments and parses the dump; a second helper finds a component's
 * fields in it by class name. The runs range from a 60-frame opening to full levels played by the
 * autoplayer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "bonuses/BonusClasses.h"
#include "flow/FlowClasses.h"
#include "levels/BrickLevels.h"
#include "platform/content/ContentCheck.h"
#include "play/PlayClasses.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(BB_BINARY_DIR) + "/content";

struct LevelRun : ::testing::Test {
  ScratchFolder scratch{"levelrun"};
  // Members are initialised in the order they are declared, so scratch must stay above this
  // reference into it.
  const fs::path& dir = scratch.dir();
  // The content check is called directly, with no gameMain before it to set anything up, so the
  // game's classes are registered here for every test.
  void SetUp() override {
    registerPlayClasses();
    registerFlowClasses();
    registerBonusClasses();
    registerBrickLevels();
  }

  nlohmann::json run(std::vector<std::string> args) {
    // Every run writes to the same file, so the dump is parsed before the next run replaces it.
    const std::string dump = (dir / "state.json").string();
    args.insert(args.begin(), {"--content", kContent, "--headless", "--dump", dump});
    EXPECT_EQ(gameMain(args), 0);
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
  }
  // Returns a reference into state, which the caller must keep alive; passing the result of run()
  // straight in would leave it dangling. The first object with the behaviour wins, and a missing
  // one throws, which fails the test.
  static const nlohmann::json& behaviour(const nlohmann::json& state, const std::string& name) {
    for (const auto& object : state["objects"]) {
      if (object.contains("behaviours") && object["behaviours"].contains(name)) return object["behaviours"][name];
    }
    throw std::runtime_error("no " + name + " in the dump");
  }
};

TEST_F(LevelRun, TheFirstTwoLevelsAndTheirPartsPassTheContentCheck) {
  const std::vector<std::string> files = {"scenes/level_scaffold.json",
                                          "scenes/level1.json",
                                          "scenes/level2.json",
                                          "levels/level1.json",
                                          "levels/level2.json",
                                          "levels/legend.json",
                                          "physics.json",
                                          "templates/ball.json",
                                          "templates/green brick.json",
                                          "templates/red brick.json",
                                          "templates/yellow brick.json",
                                          "templates/blue brick.json",
                                          "templates/purple brick.json",
                                          "templates/white brick.json",
                                          "templates/black brick.json",
                                          "templates/grey brick.json"};
  for (const std::string& problem : checkAllContent(kContent)) {
    // rfind with position 0 matches only at the start, so a problem counts when it begins with one
    // of these files' names. Problems in other content do not fail the test.
    for (const std::string& file : files) EXPECT_NE(problem.rfind(file + ":", 0), 0u) << problem;
  }
}

TEST_F(LevelRun, LevelOneOpensWithItsCountDown) {
  // Sixty frames are one second, well inside the three-second count-down.
  const auto state = run({"--level", "1", "--frames", "60"});
  const auto& hud = behaviour(state, "GameHUD");
  EXPECT_EQ(hud["_blockCount"], 99);
  EXPECT_EQ(hud["_levelComplete"], false);
  const auto& player = behaviour(state, "Player");
  EXPECT_EQ(player["_lives"], 5);
  EXPECT_EQ(player["_levelCountDown"], true);
  EXPECT_EQ(player["_ballScripts"].size(), 15u);
  EXPECT_EQ(behaviour(state, "CameraFollow")["scrollingNeeded"], false);
}

// A whole level played by the autoplayer: about 26000 frames, two seconds
// (twenty with sanitizers), so it runs under the "slow" label only.
TEST_F(LevelRun, DISABLED_TheAutoplayerClearsLevelOne) {
  // GoogleTest skips names that begin with DISABLED_ unless told to run them. The 40000 frames
  // leave room above the 26000 or so that clearing takes.
  const auto state = run({"--level", "1", "--autoplay", "--frames", "40000"});
  const auto& hud = behaviour(state, "GameHUD");
  const auto& player = behaviour(state, "Player");
  EXPECT_EQ(hud["_levelComplete"], true);
  EXPECT_EQ(hud["_blockCount"], 0);
  EXPECT_EQ(player["_gamePausedLevelComplete"], true);
  EXPECT_GE(player["_score"].get<int>(), 55);
  EXPECT_EQ(state["store"]["level2"], 1);
  EXPECT_EQ(state["store"]["level1finishtimes"], 1);
}

// The novice plays like a newcomer: over three levels it loses balls (the
// full player never does) yet still gets through them. Slow, like the run
// above.
TEST_F(LevelRun, DISABLED_TheNoviceLosesBallsButGetsThrough) {
  int lost = 0, cleared = 0;
  for (const char* level : {"1", "2", "3"}) {
    const auto state = run({"--level", level, "--autoplay", "novice", "--seed", "3", "--frames", "36000"});
    const auto& player = behaviour(state, "Player");
    if (behaviour(state, "GameHUD")["_levelComplete"] == true) ++cleared;
    // A level starts with 5 lives, so ending with 3 counts as 2 lost balls. The sum covers all
    // three levels, and one of them may stay uncleared.
    lost += 5 - player["_lives"].get<int>();
  }
  EXPECT_GE(cleared, 2);
  EXPECT_GE(lost, 2);
}

}  // namespace
}  // namespace bb::test
