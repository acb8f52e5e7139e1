/*
 * Runs level 1 headless through the program's entry point while a script changes the window's
 * size, then judges the camera from state files dumped on the way. The stick is held to the right
 * throughout, so the paddle waits at the wall and a following camera has somewhere to go. The
 * dumps are read only after the run has ended.
 */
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

// The window is resized and the phone turned in the middle of level 1: the
// camera works out again whether it must follow the paddle.
TEST(CameraResize, TheCameraFollowsTheWindowsShapeMidLevel) {
  const ScratchFolder scratch("resize");
  const fs::path& dir = scratch.dir();
  auto dump = [&](int frame) { return (dir / ("state" + std::to_string(frame) + ".json")).string(); };
  // The first two changes get 60 frames before their dump, time for the camera to travel. The last
  // gets a single frame, so the return to the centre must be immediate.
  std::ofstream(dir / "input.txt") << "0 axis LeftStickHorizontal 1\n"  // the paddle runs to the right wall
                                   << "190 dump " << dump(190) << "\n"
                                   << "200 resize 720 1280\n"
                                   << "260 dump " << dump(260) << "\n"
                                   << "270 resize 1280 800\n"
                                   << "330 dump " << dump(330) << "\n"
                                   << "340 resize 1920 1080\n"
                                   << "341 dump " << dump(341) << "\n";
  ASSERT_EQ(gameMain({"--content", kContent, "--headless", "--level", "1", "--input", (dir / "input.txt").string()}),
            0);

  struct Camera {
    bool scrolling;
    float x, maxX;
  };
  auto camera = [&](int frame) {
    std::ifstream in(dump(frame));
    const nlohmann::json state = nlohmann::json::parse(in);
    for (const auto& object : state["objects"]) {
      if (object["name"] != "Main Camera") continue;
      const auto& follow = object["behaviours"]["CameraFollow"];
      return Camera{follow["scrollingNeeded"], object["position"][0], follow["maxX"]};
    }
    // The failure has to be recorded here, because the empty Camera returned next, not scrolling
    // and at x 0, would satisfy the wide-screen checks.
    ADD_FAILURE() << "no camera in the dump";
    return Camera{};
  };
  EXPECT_FALSE(camera(190).scrolling) << "16:9 shows the whole field";
  const Camera portrait = camera(260);
  EXPECT_TRUE(portrait.scrolling);
  EXPECT_GT(portrait.x, 5.f) << "follows the paddle to the right";
  EXPECT_LE(portrait.x, portrait.maxX + 1e-4f);
  // 1280 / 800 is 1.6, against about 1.78 for 16:9.
  const Camera wide = camera(330);  // 16:10 is a little narrower than the field
  EXPECT_TRUE(wide.scrolling);
  EXPECT_LE(wide.x, wide.maxX + 1e-4f) << "never past the wall";
  EXPECT_FALSE(camera(341).scrolling);
  EXPECT_EQ(camera(341).x, 0) << "wide enough again: back at the centre";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bb::test
