#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(BB_BINARY_DIR) + "/content";
constexpr const char* kLevelSelect = "HUD/Canvas/Level Complete/Buttons/Level Select";
constexpr const char* kRestart = "HUD/Canvas/Level Complete/Buttons/Restart";

// Level files played in the real level scaffold by the autoplayer, through
// the program's own entry point, with a store on disk that the runs share.
struct LevelFilePlay : ::testing::Test {
  ScratchFolder scratch{"level-file-play"};
  const fs::path& dir = scratch.dir();
  const std::string store = (dir / "progress.db").string();

  std::string level(const std::string& name, const std::string& grid, const std::string& more = {}) const {
    const fs::path file = dir / name;
    std::ofstream(file) << R"({"grid": [")" << grid << R"("])" << more << "}";
    return file.string();
  }
  // Plays `file` with the script's lines and returns the dump of its last frame.
  nlohmann::json play(const std::string& file, const std::vector<std::string>& script) const {
    const std::string input = (dir / "input.txt").string();
    const std::string dump = (dir / "state.json").string();
    std::ofstream out(input);
    for (const std::string& line : script) out << line << "\n";
    out.close();
    EXPECT_EQ(gameMain({"--content", kContent, "--headless", "--store", store, "--autoplay", "--level-file", file,
                        "--input", input, "--dump", dump}),
              0);
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
  }
  static std::vector<std::string> levelKeys(const nlohmann::json& state) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : state["store"].items()) {
      if (key.rfind("level", 0) == 0) keys.push_back(key);
    }
    return keys;
  }
};

// One brick, cleared within seconds: the level-complete popup's way back
// leads to the menu, which is told the visit is over, and the results sit
// under the file's keys only (the menu itself keeps level 1 open, as ever).
// The file's own target rates the run: a point is gold.
TEST_F(LevelFilePlay, TheAutoplayerClearsAFileAndComesBack) {
  const std::string file = level("one.json", "G", R"(, "targetScore": 1)");
  const nlohmann::json state = play(file, {"600 press \"" + std::string(kLevelSelect) + "\"", "610 quit"});
  EXPECT_EQ(state["scene"]["name"], "menu");
  EXPECT_EQ(state["scene"]["returnedFrom"]["levelFile"], file);
  EXPECT_FALSE(state["scene"]["returnedFrom"].contains("failure"));
  EXPECT_EQ(state["store"]["file:one.json:finishtimes"], 1);
  EXPECT_GT(state["store"]["file:one.json:hiscore"].get<int>(), 0);
  EXPECT_EQ(state["store"]["file:one.json:goldmedal"], 0x474F4C44);
  EXPECT_EQ(levelKeys(state), std::vector<std::string>{"level1"});
}

// Restart plays the file again (its finish counted twice), and two files
// keep their hi-scores apart in one store.
TEST_F(LevelFilePlay, RestartReplaysTheFileAndFilesKeepTheirOwnHiScores) {
  const std::string one = level("one.json", "G");
  nlohmann::json state = play(one, {"600 press \"" + std::string(kRestart) + "\"", "1300 quit"});
  EXPECT_EQ(state["scene"]["levelVisit"]["levelFile"], one);
  EXPECT_EQ(state["store"]["file:one.json:finishtimes"], 2);
  const int oneBest = state["store"]["file:one.json:hiscore"];
  EXPECT_FALSE(state["store"].contains("file:one.json:bronzemedal")) << "rated against level 1's target";

  const std::string three = level("three.json", "G G G");
  state = play(three, {"2000 quit"});
  ASSERT_EQ(state["store"]["file:three.json:finishtimes"], 1) << "not cleared";
  EXPECT_EQ(state["store"]["file:one.json:hiscore"], oneBest);
  EXPECT_GT(state["store"]["file:three.json:hiscore"].get<int>(), oneBest);
  EXPECT_TRUE(levelKeys(state).empty());
}

}  // namespace
}  // namespace bb::test
