// The options screen run as a player would, headless from the title: the
// volumes and full screen take effect at once, survive into the next run,
// and Escape leads back to the title.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "support/DumpedUi.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(BB_BINARY_DIR) + "/content";
const std::string kProgram = std::string(BB_BINARY_DIR) + "/brickbreaker";
constexpr const char* kOptions = "MenuCanvas/OptionsWindow/View/";

struct OptionsScreen : ::testing::Test {
  ScratchFolder scratch{"options"};
  const fs::path& dir = scratch.dir();
  const std::string store = (dir / "progress.db").string();

  // Runs the menu with `script` (one command a line, frames counted from
  // 60, when the title is in view and the options button pressed) on the
  // test's store, and returns the state at the end.
  nlohmann::json run(const std::vector<std::string>& script, std::vector<std::string> extra = {}) {
    std::ofstream input(dir / "input.txt");
    input << "60 press \"MenuCanvas/MainButtons/View/Options\"\n";
    int frame = 100;
    for (const std::string& line : script) input << (frame += 10) << " " << line << "\n";
    input.close();
    const std::string dump = (dir / "state.json").string();
    std::vector<std::string> args{"--content",
                                  kContent,
                                  "--headless",
                                  "--scene",
                                  "menu",
                                  "--store",
                                  store,
                                  "--input",
                                  (dir / "input.txt").string(),
                                  "--frames",
                                  std::to_string(frame + 60),
                                  "--dump",
                                  dump};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(gameMain(args), 0);
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
  }
  static std::string menuScreen(const nlohmann::json& state) {
    for (const auto& object : state["objects"]) {
      if (object["name"] == "Menu") return object["behaviours"]["MainMenu46"]["_currentScreen"];
    }
    return "";
  }
  static std::vector<std::string> repeat(const std::string& line, int times) { return std::vector(times, line); }
};

TEST_F(OptionsScreen, VolumesStepByTenClampAreAppliedAndComeBackNextRun) {
  // A fresh store is what an older one without these keys reads as.
  const nlohmann::json fresh = run({});
  EXPECT_EQ(menuScreen(fresh), "OptionsScreen");
  EXPECT_EQ(uiElement(fresh, std::string(kOptions) + "MusicValue")["text"], "100%");
  EXPECT_EQ(uiElement(fresh, std::string(kOptions) + "Fullscreen/Label")["text"], "Off");
  EXPECT_DOUBLE_EQ(fresh["volumes"]["music"], 1.0);
  EXPECT_DOUBLE_EQ(fresh["volumes"]["effects"], 1.0);
  EXPECT_FALSE(fresh["fullscreen"]);
  EXPECT_FALSE(fresh["store"].contains("musicvolume"));

  auto script = repeat(std::string("press \"") + kOptions + "MusicUp\"", 1);  // already at the top
  for (auto& l : repeat(std::string("press \"") + kOptions + "MusicDown\"", 3)) script.push_back(l);
  for (auto& l : repeat(std::string("press \"") + kOptions + "SoundDown\"", 11)) script.push_back(l);  // one past 0
  const nlohmann::json changed = run(script);
  EXPECT_EQ(changed["store"]["musicvolume"], 70);
  EXPECT_EQ(changed["store"]["soundvolume"], 0);
  EXPECT_NEAR(changed["volumes"]["music"], 0.7, 1e-6);
  EXPECT_DOUBLE_EQ(changed["volumes"]["effects"], 0.0);
  EXPECT_EQ(uiElement(changed, std::string(kOptions) + "MusicValue")["text"], "70%");
  EXPECT_EQ(uiElement(changed, std::string(kOptions) + "SoundValue")["text"], "0%");
  // The switches are left as they were: the volume multiplies, it does not switch.
  EXPECT_FALSE(changed["store"].contains("sound"));

  // The next run starts with them, on the device and on the screen.
  const nlohmann::json next = run({"press \"" + std::string(kOptions) + "SoundUp\""});
  EXPECT_NEAR(next["volumes"]["music"], 0.7, 1e-6);
  EXPECT_NEAR(next["volumes"]["effects"], 0.1, 1e-6);
  EXPECT_EQ(uiElement(next, std::string(kOptions) + "MusicValue")["text"], "70%");
  EXPECT_EQ(next["store"]["soundvolume"], 10);
}

TEST_F(OptionsScreen, KeysWalkTheScreenAndFullScreenIsRemembered) {
  // Tab shows the focus on Home, the top-left button, then walks in reading
  // order: music down, music up, sound down, sound up, full screen.
  std::vector<std::string> script = repeat("key tap Tab", 6);
  script.push_back("key tap Return");
  const nlohmann::json on = run(script);
  EXPECT_TRUE(on["fullscreen"]);
  EXPECT_EQ(on["store"]["fullscreen"], 1);
  EXPECT_EQ(uiElement(on, std::string(kOptions) + "Fullscreen/Label")["text"], "On");
  EXPECT_FALSE(on["store"].contains("musicvolume")) << "the walk pressed nothing on its way";

  // Stored full screen opens the next run in it, unless the command line
  // asks for a window; --fullscreen for one run is not remembered.
  EXPECT_TRUE(run({})["fullscreen"]);
  const nlohmann::json windowed = run({}, {"--window", "800x600"});
  EXPECT_FALSE(windowed["fullscreen"]);
  EXPECT_EQ(windowed["store"]["fullscreen"], 1);
  const nlohmann::json off = run({"press \"" + std::string(kOptions) + "Fullscreen\""});
  EXPECT_FALSE(off["fullscreen"]);
  EXPECT_EQ(off["store"]["fullscreen"], 0);
  const nlohmann::json once = run({}, {"--fullscreen"});
  EXPECT_TRUE(once["fullscreen"]);
  EXPECT_EQ(once["store"]["fullscreen"], 0);
}

TEST_F(OptionsScreen, EscapeAndHomeGoBackToTheTitle) {
  for (const std::string back :
       {"key tap Escape", "key tap Back", "key tap PadB", "press \"MenuCanvas/OptionsWindow/View/Home\""}) {
    const nlohmann::json state = run({back});
    EXPECT_EQ(menuScreen(state), "MainMenu") << back;
    EXPECT_TRUE(uiElement(state, "MenuCanvas/MainButtons/View/Play")["shown"]) << back;
    EXPECT_FALSE(uiElement(state, std::string(kOptions) + "MusicUp")["shown"]) << back;
    EXPECT_FALSE(state["quit"]) << back;
  }
  // A second Escape is the title's own: it quits.
  EXPECT_TRUE(run({"key tap Escape", "key tap Escape"})["quit"]);
}

TEST_F(OptionsScreen, AWindowRunGoesFullScreenFromTheOptionsAndStartsSoNextTime) {
  // The built program in an offscreen window, as a player would start it.
  // The GL driver's own allocations outlive the run, so a sanitizer build
  // does not count leaks here, as with the other suites that draw through GL.
  auto window = [&](const std::string& script, int frames) {
    std::ofstream(dir / "input.txt") << script;
    const std::string dump = (dir / "state.json").string();
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                kProgram + "' --content '" + kContent + "' --scene menu --store '" + store +
                                "' --input '" + (dir / "input.txt").string() + "' --frames " + std::to_string(frames) +
                                " --dump '" + dump + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
  };
  const nlohmann::json chosen = window(
      "60 press \"MenuCanvas/MainButtons/View/Options\"\n100 press \"MenuCanvas/OptionsWindow/View/Fullscreen\"\n",
      130);
  EXPECT_TRUE(chosen["fullscreen"]);
  EXPECT_EQ(chosen["store"]["fullscreen"], 1);
  EXPECT_TRUE(window("", 5)["fullscreen"]);
}

}  // namespace
}  // namespace bb::test
