#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ChildProcess.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Once a screenshot has started SDL's video, a headless run must still end
// on SIGINT or SIGTERM (a Ctrl-C, a CI timeout), at once.
TEST(ProcessSignals, EndAHeadlessRunAfterAScreenshotWithinASecond) {
  const fs::path dir = fs::temp_directory_path() / ("bb-signals-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const int number : {SIGTERM, SIGINT}) {
    const fs::path shot = dir / "first.png", script = dir / "shot.txt";
    fs::remove(shot);
    std::ofstream(script) << "1 screenshot " << shot.string() << "\n";
    ChildProcess game(
        {std::string(BB_BINARY_DIR) + "/brickbreaker", "--content", std::string(BB_BINARY_DIR) + "/content",
         "--headless", "--scene", "sandbox", "--frames", "100000000", "--input", script.string()},
        {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(game.started());
    for (int i = 0; i < 3000 && !fs::exists(shot); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(fs::exists(shot)) << "no screenshot within 30 s";
    std::this_thread::sleep_for(100ms);  // well into the frames after it
    game.signal(number);
    const std::optional<int> status = game.waitFor(1000ms);
    ASSERT_TRUE(status) << "signal " << number << " did not end the run within a second";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == number) << "status " << *status;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bb::test
