#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ChildProcess.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An X server of the test's own, on a display number no one else uses.
class OwnXServer {
 public:
  OwnXServer() {
    for (int number = 90; number < 400 && !_server; ++number) {
      if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
          fs::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        continue;
      _display = ":" + std::to_string(number);
      _server.emplace(
          std::vector<std::string>{"/usr/bin/Xvfb", _display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      for (int i = 0; i < 500 && !fs::exists(socket); ++i) std::this_thread::sleep_for(10ms);
      if (!fs::exists(socket)) _server.reset();  // lost a race for the number: try the next
    }
  }
  bool running() const { return _server.has_value(); }
  const std::string& display() const { return _display; }

 private:
  std::string _display;
  std::optional<ChildProcess> _server;
};

// The game in a real window under a bare X server, with no session bus: and
// a dbus-launch that never answers, as one waiting for a session that is not
// there would. Every start must still reach its first frame.
TEST(WindowStart, DISABLED_FiftyStartsUnderXvfbEachPresentAFrameWithinFiveSeconds) {
  ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "Xvfb is missing (scripts/setup.sh installs it)";
  OwnXServer x;
  ASSERT_TRUE(x.running());
  const fs::path bin = fs::temp_directory_path() / ("bb-window-" + std::to_string(::getpid()));
  fs::create_directories(bin);
  std::ofstream(bin / "dbus-launch") << "#!/bin/sh\nexec sleep 3600\n";
  fs::permissions(bin / "dbus-launch", fs::perms::owner_all);
  const std::map<std::string, std::string> env{
      {"DISPLAY", x.display()},
      {"SDL_VIDEODRIVER", "x11"},
      {"SDL_AUDIODRIVER", "dummy"},
      {"DBUS_SESSION_BUS_ADDRESS", ""},
      {"XDG_RUNTIME_DIR", ""},
      {"PATH", bin.string() + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")}};

  int slow = 0;
  for (int start = 0; start < 50; ++start) {
    // One frame, presented, then the run ends: its end is the first frame.
    ChildProcess game({std::string(BB_BINARY_DIR) + "/brickbreaker", "--content",
                       std::string(BB_BINARY_DIR) + "/content", "--level", "2", "--autoplay", "--frames", "1"},
                      env);
    ASSERT_TRUE(game.started());
    const std::optional<int> status = game.waitFor(5000ms);
    if (!status) {
      ++slow;
      ADD_FAILURE() << "start " << start << " showed no frame within 5 s";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "start " << start << ": status " << *status;
  }
  EXPECT_EQ(slow, 0);
  fs::remove_all(bin);
}

}  // namespace
}  // namespace bb::test
