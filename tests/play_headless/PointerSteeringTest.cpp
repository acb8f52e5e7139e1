/*
 * Plays level 1 headless from scripted mouse, key and touch events and checks how the paddle and
 * the touch controls answer. A test writes its events by frame number, run() adds a dump command
 * for each frame to be sampled, and the JSON states the game leaves behind come back as samples
 * keyed by frame. The assertions then compare samples of the same run, so speed, arrival and rest
 * are judged from the outside.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(BB_BINARY_DIR) + "/content";
constexpr float kStickSpeed = 75;  // the paddle's top speed, units per second
constexpr float kFrame = 1.f / 60;
constexpr int kServe = 190;  // the countdown is over and the paddle answers

// Level 1 driven by a script of pointer events, dumped at the frames asked.
struct PointerSteering : ::testing::Test {
  ScratchFolder scratch{"pointer"};
  const fs::path& dir = scratch.dir();

  // The paddle's x and the HUD's touchControls at each frame of `at`.
  struct Sample {
    float x;
    bool touchControls;
    int lives;
  };
  // Frames in `at` must be ascending and not empty, because the last one sets the length of the
  // run: a last sample at 265 runs 266 frames. The script must end in a newline, as the dump
  // commands are appended straight after it.
  std::map<int, Sample> run(const std::string& size, std::string script, const std::vector<int>& at) {
    for (int frame : at) script += std::to_string(frame) + " dump " + file(frame) + "\n";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game opens it.
    std::ofstream(dir / "input.txt") << script;
    const int frames = at.back() + 1;
    EXPECT_EQ(gameMain({"--content", kContent, "--headless", "--level", "1", "--size", size, "--input",
                        (dir / "input.txt").string(), "--frames", std::to_string(frames)}),
              0);
    std::map<int, Sample> samples;
    for (int frame : at) {
      std::ifstream in(file(frame));
      const nlohmann::json state = nlohmann::json::parse(in);
      // Zeroed first, so a state without the player or the HUD reads as 0 and false instead of
      // leftover memory.
      Sample s{};
      for (const auto& object : state["objects"]) {
        if (object["name"] == "Player") {
          s.x = object["position"][0];
          s.lives = object["behaviours"]["Player"]["_lives"];
        }
        if (object["name"] == "HUD") s.touchControls = object["behaviours"]["GameHUD"]["touchControls"];
      }
      samples[frame] = s;
    }
    return samples;
  }
  std::string file(int frame) const { return (dir / ("state" + std::to_string(frame) + ".json")).string(); }
};

TEST_F(PointerSteering, TheMouseLeadsThePaddleAtItsOwnSpeedAndAKeyTakesItBack) {
  // x = 1000 of 1280 is 10 units right of the centre at this shape.
  const auto s = run(
      "1280x720", std::to_string(kServe) + " mouse move 1000 400\n" + std::to_string(kServe + 60) + " key down Left\n",
      {kServe, kServe + 1, kServe + 2, kServe + 59, kServe + 75});
  const float step = s.at(kServe + 2).x - s.at(kServe + 1).x;
  EXPECT_GT(step, 0) << "heads for the pointer";
  // At most 75 / 60 = 1.25 units in one frame, with a little slack for float rounding.
  EXPECT_LE(step, kStickSpeed * kFrame + 1e-3f) << "no faster than the stick at full deflection";
  EXPECT_NEAR(s.at(kServe + 59).x, 10.f, 0.05f) << "arrives and rests under the pointer";
  EXPECT_FALSE(s.at(kServe + 59).touchControls) << "the mouse is no touch";
  // The key goes down at frame 250 and this sample is 15 frames later, time for at most 18.75
  // units at top speed, so leaving 10 for below 9 allows for a slow start.
  EXPECT_LT(s.at(kServe + 75).x, 9.f) << "the held key steers again";
}

TEST_F(PointerSteering, AFingerOnTheFieldBringsUpTheArrowsAndLeadsThePaddle) {
  // A 9:19.5 phone held upright; the finger rests right of the centre.
  const int down = kServe, up = kServe + 40;
  const auto s = run("1080x2340",
                     std::to_string(down) + " touch 1 down 900 1800\n" + std::to_string(up) + " touch 1 up 900 1800\n",
                     {down - 1, down, down + 2, up - 1, up + 20});
  EXPECT_FALSE(s.at(down - 1).touchControls);
  EXPECT_TRUE(s.at(down).touchControls) << "the first touch brings up the on-screen arrows";
  EXPECT_GT(s.at(down + 2).x, s.at(down).x) << "the paddle follows the finger";
  const float held = s.at(up - 1).x;
  EXPECT_GT(held, 2.f);
  ASSERT_EQ(s.at(up + 20).lives, s.at(up - 1).lives) << "no ball was lost meanwhile (that recentres the paddle)";
  EXPECT_NEAR(s.at(up + 20).x, held, 0.3f) << "a lifted finger leaves the paddle where it is";
}

}  // namespace
}  // namespace bb::test
