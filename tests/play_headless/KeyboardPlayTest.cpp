#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameMain.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(BB_BINARY_DIR) + "/content";

// Level 1 on a phone's shape, driven by keys and pad buttons alone.
struct KeyboardPlay : ::testing::Test {
  ScratchFolder scratch{"keys"};
  const fs::path& dir = scratch.dir();

  struct State {
    float timeScale;
    int lives;
    bool paused, pausedForDeath, popupShown;
  };
  // Runs `script` and reads the state dumped at `frame`.
  State at(const std::string& script, int frame) {
    const std::string dump = (dir / "state.json").string();
    std::ofstream(dir / "input.txt") << script << frame << " dump " << dump << "\n";
    EXPECT_EQ(gameMain({"--content", kContent, "--headless", "--level", "1", "--size", "1080x2340", "--input",
                        (dir / "input.txt").string(), "--frames", std::to_string(frame + 1)}),
              0);
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    State s{state["timeScale"], 0, false, false, false};
    for (const auto& object : state["objects"]) {
      if (object["name"] != "Player") continue;
      const auto& player = object["behaviours"]["Player"];
      s.lives = player["_lives"];
      s.paused = player["_gamePaused"];
      s.pausedForDeath = player["_gamePausedDeath"];
    }
    for (const auto& element : state["ui"]) {
      if (element["path"] == "HUD/Canvas/Pause Popup") s.popupShown = element["shown"];
    }
    return s;
  }
};

TEST_F(KeyboardPlay, PAndStartPauseAndResume) {
  for (const char* key : {"P", "PadStart"}) {
    const State paused = at(std::string("200 key tap ") + key + "\n", 210);
    EXPECT_EQ(paused.timeScale, 0) << key;
    EXPECT_TRUE(paused.paused && paused.popupShown) << key;
    const State resumed = at(std::string("200 key tap ") + key + "\n230 key tap " + key + "\n", 240);
    EXPECT_EQ(resumed.timeScale, 1) << key;
    EXPECT_FALSE(resumed.paused || resumed.popupShown) << key;
  }
}

TEST_F(KeyboardPlay, SpaceContinuesAfterALostBall) {
  // A finger holds the paddle at the right wall, so the first ball is lost.
  const std::string lose = "250 touch 1 down 1000 1800\n";
  const State lost = at(lose, 349);
  ASSERT_TRUE(lost.pausedForDeath && lost.popupShown) << "the ball should be lost by now";
  EXPECT_EQ(lost.lives, 4);
  const State continued = at(lose + "350 key tap Space\n", 360);
  EXPECT_FALSE(continued.pausedForDeath || continued.popupShown);
  EXPECT_EQ(continued.lives, 4);
}

// From the title screen through level selection and level 1's information
// into the level, and from its completion back to the title, with keys or
// a pad's buttons alone; the autoplayer only steers.
TEST(KeysAlone, TitleToAClearedLevelOneAndBackToTheTitle) {
  const ScratchFolder scratch("keys-alone");
  const fs::path& dir = scratch.dir();
  auto play = [&](const std::string& script, int frames) {
    std::ofstream(dir / "input.txt") << script;
    const std::string dump = (dir / "state.json").string();
    EXPECT_EQ(gameMain({"--content", kContent, "--headless", "--scene", "menu", "--autoplay", "--seed", "3", "--input",
                        (dir / "input.txt").string(), "--frames", std::to_string(frames), "--dump", dump}),
              0);
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
  };
  struct Device {
    const char* name;
    const char* press;   // presses the focused button
    const char* show;    // the first key on the popup: shows the focus on Next
    const char* toHome;  // Home is right of Next
  };
  for (const Device& d :
       {Device{"keyboard", "Return", "Tab", "Right"}, Device{"gamepad", "PadA", "PadRight", "PadRight"}}) {
    const std::string press = std::string(" key tap ") + d.press + "\n";
    // Play, level 1 (its button has the focus first), Play.
    const std::string intoLevel = "60" + press + "130" + press + "200" + press;
    const nlohmann::json cleared = play(intoLevel, 20000);
    int completed = -1;
    for (const auto& sound : cleared["sounds"]) {
      if (sound["clip"] == "hi_score") {
        completed = sound["frame"];
        break;
      }
    }
    ASSERT_GT(completed, 0) << d.name << ": level 1 was not cleared";
    EXPECT_EQ(cleared["store"]["level1finishtimes"], 1) << d.name;

    const std::string home = std::to_string(completed + 40) + " key tap " + d.show + "\n" +
                             std::to_string(completed + 45) + " key tap " + d.toHome + "\n" +
                             std::to_string(completed + 50) + press;
    const nlohmann::json back = play(intoLevel + home, completed + 200);
    EXPECT_EQ(back["scene"]["name"], "menu") << d.name;
    bool titleShown = false;
    for (const auto& element : back["ui"]) {
      if (element["path"] == "MenuCanvas/MainButtons/View/Play") titleShown = element["shown"];
    }
    EXPECT_TRUE(titleShown) << d.name << ": the title screen is up";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bb::test
