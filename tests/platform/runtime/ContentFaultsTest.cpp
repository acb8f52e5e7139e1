#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/GameMain.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// A scratch copy of the game's own content, broken one way per case.
struct ContentFaults : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("bb-content-faults-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(root);
    const fs::path content = fs::path(BB_BINARY_DIR) / "content";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
      const fs::path to = root / fs::relative(entry.path(), content);
      if (entry.is_directory())
        fs::create_directories(to);
      else if (entry.path().extension() != ".wav")
        fs::copy_file(entry.path(), to);  // .wav: older builds' sounds
    }
  }
  void TearDown() override { fs::remove_all(root); }

  std::string bytesOf(const std::string& relative) const {
    std::ifstream in(root / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void replace(const std::string& relative, const std::string& bytes) const {
    fs::remove(root / relative);
    std::ofstream(root / relative, std::ios::binary) << bytes;
  }
  // Runs the program on the scratch content; its exit code and what it said.
  std::pair<int, std::string> run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--content", root.string()});
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int code = gameMain(args);
    ::testing::internal::GetCapturedStdout();
    return {code, ::testing::internal::GetCapturedStderr()};
  }
};

struct Fault {
  const char* name;
  std::function<void(ContentFaults&)> make;
  const char* says;
};

// Every class of mistake fails the check with the file and the problem,
// wherever the file is: in the build list or not, a template asked for
// only by the game's code, an image, a sound, a skin.
TEST_F(ContentFaults, EachClassOfFaultFailsTheCheckWithItsMessage) {
  ASSERT_EQ(run({"--check-content"}).first, 0) << run({"--check-content"}).second;
  const std::vector<Fault> faults{
      {"a template only the code asks for", [](ContentFaults& c) { fs::remove(c.root / "templates/ball.json"); },
       "templates/ball.json: /: missing, but Player in scenes/level1.json copies the template \"ball\""},
      {"an image cut in half",
       [](ContentFaults& c) {
         const std::string png = c.bytesOf("art/ball.png");
         c.replace("art/ball.png", png.substr(0, png.size() / 2));
       },
       "art/ball.png: /: cut short"},
      {"an image with a flipped byte",
       [](ContentFaults& c) {
         std::string png = c.bytesOf("art/ball.png");
         png[png.size() / 2] = static_cast<char>(png[png.size() / 2] ^ 0x40);
         c.replace("art/ball.png", png);
       },
       "art/ball.png: /: damaged: the checksum"},
      {"a sprite of the older screens missing",
       [](ContentFaults& c) { fs::remove(c.root / "art/legacy/button_home.png"); },
       "scenes/menu_legacy.json: /objects/1/components/2/fields/homeButton: unknown sprite \"legacy/button_home\""},
      {"a skin cut short", [](ContentFaults& c) { c.replace("skins/legacy.json", "{\"styles\": {"); },
       "skins/legacy.json: line 1"},
      {"a sound cut in half",
       [](ContentFaults& c) {
         const std::string ogg = c.bytesOf("audio/ball_down.ogg");
         c.replace("audio/ball_down.ogg", ogg.substr(0, ogg.size() / 2));
       },
       "audio/ball_down.ogg: /: cut short"},
      {"a scene outside the build list",
       [](ContentFaults& c) {
         c.replace(
             "scenes/spare.json",
             R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "nope"}}]}]})");
       },
       "scenes/spare.json: /objects/0/components/0/fields/sprite: unknown sprite \"nope\""},
  };
  for (const Fault& fault : faults) {
    SetUp();
    fault.make(*this);
    const auto [code, said] = run({"--check-content"});
    EXPECT_EQ(code, 1) << fault.name;
    EXPECT_NE(said.find(fault.says), std::string::npos) << fault.name << ":\n" << said;
  }
}

// What the check would have said, a run finds too: a level that cannot make
// its balls fails instead of playing on without them.
TEST_F(ContentFaults, ALevelThatCannotMakeItsBallFailsTheRun) {
  fs::remove(root / "templates/ball.json");
  const auto [code, said] = run({"--headless", "--level", "1", "--frames", "5"});
  EXPECT_EQ(code, 1);
  EXPECT_NE(said.find("there is no template \"ball\""), std::string::npos) << said;
}

}  // namespace
}  // namespace bb::test
