/*
 * Starts the built program as a child process through the shell and judges it by its exit code,
 * its output and the JSON state it dumps. The test lets the autoplayer clear level 1, finds the
 * frame of completion in the dump's sound list, then plays the level again with an input script
 * timed from that frame. That timing holds only if both runs go alike frame for frame. The second
 * run dumps twice, at the press and at its end, to show both sides of the change from level to
 * menu.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(BB_BINARY_DIR) + "/brickbreaker";
const std::string kContent = std::string(BB_BINARY_DIR) + "/content";
constexpr const char* kNextButton = "HUD/Canvas/Level Complete/Buttons/Next";

// The game as a player's machine runs it: the built program, its command
// line and its content, headless.
struct FullRun : ::testing::Test {
  // The next member refers into this one, so it must stay declared first.
  ScratchFolder scratch{"flow-run"};
  const fs::path& dir = scratch.dir();

  std::string file(const std::string& name) const { return (dir / name).string(); }

  int run(const std::vector<std::string>& args) const {
    // Single quotes keep a path with spaces as one argument, so no argument may hold a single
    // quote itself.
    std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + kProgram + "' --content '" + kContent + "' --headless";
    for (const std::string& arg : args) command += " '" + arg + "'";
    // Each run overwrites out.txt, so output() gives the last run's text, errors included.
    command += " >'" + file("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; -1 stands for anything but a normal
    // exit, so it never passes for 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string output() const {
    std::ifstream in(file("out.txt"));
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static nlohmann::json read(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
  }
  // The result points into the state passed in, which must outlive it. The first object with the
  // behaviour wins.
  static const nlohmann::json& behaviour(const nlohmann::json& state, const std::string& name) {
    for (const auto& object : state["objects"]) {
      if (object.contains("behaviours") && object["behaviours"].contains(name)) return object["behaviours"][name];
    }
    throw std::runtime_error("no " + name + " in the dump");
  }
  static int countAt(const nlohmann::json& sounds, int frame, const std::string& clip) {
    int n = 0;
    for (const auto& sound : sounds) n += sound["frame"] == frame && sound["clip"] == clip;
    return n;
  }
  // Gives -1 if the clip never played, which the caller's check for a frame above 0 catches.
  static int firstFrameOf(const nlohmann::json& state, const std::string& clip) {
    for (const auto& sound : state["sounds"]) {
      if (sound["clip"] == clip) return sound["frame"].get<int>();
    }
    return -1;
  }
};

// Runs under the "slow" label: the autoplayer clears the level twice over.
TEST_F(FullRun, DISABLED_LevelOneClearedThenNextOpensLevelTwosInformation) {
  // The autoplayer clears the level; its fanfare marks the frame.
  ASSERT_EQ(run({"--level", "1", "--autoplay", "--frames", "40000", "--dump", file("cleared.json")}), 0) << output();
  const nlohmann::json cleared = read(file("cleared.json"));
  const int completed = firstFrameOf(cleared, "hi_score");
  ASSERT_GT(completed, 0) << "level 1 was not cleared";
  const int32_t score = behaviour(cleared, "Player")["_score"];
  EXPECT_EQ(cleared["store"]["level2"], 1);
  EXPECT_EQ(cleared["store"]["level1finishtimes"], 1);
  EXPECT_EQ(cleared["store"]["level1hiscore"], score);

  // The same run (same seed) once more, the popup's next button pressed
  // half a second after it came up.
  const int press = completed + 30;
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the program reads it. With completion at frame 1200, press and dump fall on 1230 and
  // the run lasts 1290 frames.
  std::ofstream(file("next.txt")) << press << " press \"" << kNextButton << "\"\n"
                                  << press << " dump " << file("left.json") << "\n";
  ASSERT_EQ(run({"--level", "1", "--autoplay", "--input", file("next.txt"), "--frames", std::to_string(press + 60),
                 "--dump", file("menu.json")}),
            0)
      << output();

  const nlohmann::json left = read(file("left.json"));
  EXPECT_EQ(left["scene"]["name"], "level1");
  EXPECT_EQ(left["store"]["loadlevel"], 3);
  EXPECT_TRUE(left["waits"].empty());
  EXPECT_EQ(countAt(left["sounds"], press, "button"), 0) << "the next button clicked";

  // The menu took the hand-over key and opened level 2's information.
  const nlohmann::json menu = read(file("menu.json"));
  EXPECT_EQ(menu["scene"]["name"], "menu");
  EXPECT_EQ(menu["scene"]["buildIndex"], 1);
  EXPECT_FALSE(menu["store"].contains("loadlevel"));
  EXPECT_EQ(menu["store"]["level2"], 1);
  EXPECT_EQ(menu["store"]["level1finishtimes"], 1);
  const auto& mainMenu = behaviour(menu, "MainMenu46");
  EXPECT_EQ(mainMenu["_currentScreen"], "LevelInfo");
  EXPECT_EQ(mainMenu["_levelNumber"], 2);
}

}  // namespace
}  // namespace bb::test
