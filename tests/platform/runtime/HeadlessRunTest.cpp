/*
 * Calls the game's entry point inside the test process with real command lines, and judges each
 * run by its exit code and by what it leaves behind: a screenshot, a state dump, a saved store or
 * text on standard output. The fixture gives a test its scratch folder and puts the built content
 * in front of the arguments. Input scripts written to that folder drive the runs, and a store
 * written by one run is read back by the next.
 */
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/GameMain.h"
#include "platform/sdl/SdlImage.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

struct HeadlessRun : ::testing::Test {
  ScratchFolder scratch{"headless"};
  // Uses scratch while the fixture is being built, so scratch must stay declared above it: members
  // are initialised in declaration order.
  const fs::path& dir = scratch.dir();
  std::string path(const char* name) const { return scratch.path(name); }
  int run(std::vector<std::string> args) {
    // Cases that need another content folder, or none, call gameMain directly instead.
    args.insert(args.begin(), {"--content", std::string(BB_BINARY_DIR) + "/content"});
    return gameMain(args);
  }
  static nlohmann::json readJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }
};

TEST_F(HeadlessRun, SandboxRunsAndItsScreenshotShowsTheScene) {
  const std::string shot = path("sandbox.png"), dump = path("sandbox.json"), script = path("kick.txt");
  std::ofstream(script) << "10 press \"Canvas/Kick Button\"\n";
  // The script presses at frame 10, so the kick has been counted by the time the state of frame 60
  // is dumped.
  ASSERT_EQ(run({"--headless", "--scene", "sandbox", "--frames", "60", "--input", script, "--screenshot", shot,
                 "--dump", dump}),
            0);

  const auto state = readJson(dump);
  EXPECT_EQ(state["frame"], 60);
  EXPECT_EQ(state["scene"]["name"], "sandbox");
  bool kicked = false;
  for (const auto& object : state["objects"]) {
    if (object["name"] == "Kicker") kicked = object["behaviours"]["SandboxKicker"]["kicks"] == 1;
  }
  EXPECT_TRUE(kicked);

  const DecodedImage image = decodePng(shot, TransparentColor::AsStored);
  ASSERT_NE(image.pixels, nullptr) << image.error;
  const SDL_Surface* rgba = image.pixels.get();
  EXPECT_EQ(rgba->w, 1280);
  EXPECT_EQ(rgba->h, 720);
  // Not one flat colour: many distinct pixels across the frame.
  const auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
  std::set<uint32_t> seen;
  // Every 97th of the 921600 pixels gives about 9500 samples. As 97 does not divide the row of
  // 1280, the samples move to other columns from row to row.
  for (int i = 0; i < rgba->w * rgba->h; i += 97) seen.insert(pixels[i]);
  EXPECT_GT(seen.size(), 200u);
}

TEST_F(HeadlessRun, BadCommandLinesAndContentGiveTheirExitCodes) {
  EXPECT_EQ(gameMain({"--level", "0"}), 2);
  EXPECT_EQ(run({"--headless", "--scene", "nowhere", "--frames", "1"}), 2);
  EXPECT_EQ(gameMain({"--content", path("missing"), "--headless", "--frames", "1"}), 2);
  fs::create_directories(dir / "broken");
  // Cut off JSON in a folder that exists is a content problem, 1; the missing folder above gives
  // 2.
  std::ofstream(dir / "broken" / "build.json") << "{ \"scenes\": [ { \"name\": \"a\" ";
  EXPECT_EQ(gameMain({"--content", (dir / "broken").string(), "--check-content"}), 1);
}

// Standard output pointed at a full device for one call.
int withStdoutFull(const std::function<int()>& call) {
  // Text buffered so far must go out before the descriptor is switched, or it would be lost to the
  // full device.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int full = ::open("/dev/full", O_WRONLY);
  ::dup2(full, STDOUT_FILENO);
  ::close(full);
  const int code = call();
  // Whatever the call left in the buffer goes to the full device now; after the switch back it
  // would show up on the real output.
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  // A failed write leaves the error flag of stdout set, and later tests in this process would
  // still see it.
  std::clearerr(stdout);
  return code;
}

// What was asked for and did not happen fails the run: an output that
// cannot be written gives 1, an input path that is not a file to read 2
// (a file that reads but holds no level is a content problem: 1).
TEST_F(HeadlessRun, OutputsThatCannotBeWrittenAndInputsThatAreNotFilesFailTheRun) {
  // /dev/full opens normally but refuses every write for lack of space. The link gives it the .png
  // ending that --screenshot asks for.
  fs::create_symlink("/dev/full", dir / "full.png");
  fs::create_symlink("/dev/full", dir / "full.json");
  fs::create_directories(dir / "folder.png");
  std::ofstream(dir / "empty.json").flush();
  // Both scripts act on frame 2, within the three frames each case below runs for.
  const std::string shotScript = path("shot.txt"), dumpScript = path("dump.txt");
  std::ofstream(shotScript) << "2 screenshot " << path("missing/a.png") << "\n";
  std::ofstream(dumpScript) << "2 dump " << path("full.json") << "\n";
  ::mkfifo(path("fifo").c_str(), 0600);

  // Nothing ever writes to the fifo, so an ordinary open for reading would hang: the run has to
  // refuse it without waiting.
  const std::vector<std::pair<std::vector<std::string>, int>> cases{
      {{"--screenshot", path("missing/a.png")}, 1},
      {{"--screenshot", path("full.png")}, 1},
      {{"--screenshot", path("folder.png")}, 1},
      {{"--dump", path("missing/a.json")}, 1},
      {{"--dump", path("full.json")}, 1},
      {{"--record", path("missing/run.txt")}, 1},
      {{"--record", path("full.json")}, 1},
      {{"--input", shotScript}, 1},
      {{"--input", dumpScript}, 1},
      {{"--input", dir.string()}, 2},
      {{"--input", "/dev/null"}, 2},
      {{"--input", path("fifo")}, 2},
      {{"--input", path("missing.txt")}, 2},
      {{"--level-file", dir.string()}, 2},
      {{"--level-file", "/dev/null"}, 2},
      {{"--level-file", path("missing.json")}, 2},
      {{"--level-file", path("empty.json")}, 1},
  };
  for (const auto& [extra, code] : cases) {
    std::vector<std::string> args{"--headless", "--frames", "3"};
    if (extra[0] != "--level-file") args.insert(args.end(), {"--scene", "sandbox"});
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(run(args), code) << extra[0] << " " << extra[1];
  }
  EXPECT_EQ(withStdoutFull([&] {
              return run({"--headless", "--scene", "sandbox", "--frames", "3", "--dump", "-"});
            }),
            1);
}

// A first level start writes both switches as on, and saves.
TEST_F(HeadlessRun, PrintStoreShowsWhatWasSaved) {
  const std::string store = path("progress.db");
  const std::string script = path("quit.txt");
  std::ofstream(script) << "3 quit\n";
  ASSERT_EQ(run({"--headless", "--scene", "level1", "--store", store, "--input", script}), 0);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--store", store, "--print-store"}), 0);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  // The whole object is compared, so an extra key in the store fails as well.
  EXPECT_EQ(nlohmann::json::parse(printed), nlohmann::json({{"music", "on"}, {"sound", "on"}})) << printed;
}

}  // namespace
}  // namespace bb::test
