#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/sdl/SdlDesktop.h"

namespace bb {
namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

// The program runs with no X11 or Wayland display to find. (In a sanitizer
// build, a run that draws through GL ends with Mesa's allocations left
// behind, which the leak check would count as a failure.)
ProgramRun runProgram(const std::string& environment, const std::string& arguments) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + environment +
                              " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " BB_BINARY_DIR "/brickbreaker " +
                              arguments + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> chunk{};
  while (fgets(chunk.data(), chunk.size(), pipe)) run.output += chunk.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Without X11 or Wayland, SDL would quietly open its offscreen driver and
// the game would run where nobody can see it.
TEST(NoDisplay, AWindowRunStopsAndSaysSo) {
  const ProgramRun run = runProgram("-u SDL_VIDEODRIVER", "--frames 30");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(std::string(kNoDisplayMessage) + "\n"), std::string::npos) << run.output;
}

TEST(NoDisplay, RunsAskedToGoWithoutOneStillRun) {
  for (const char* way : {"SDL_VIDEODRIVER=offscreen --frames 30", "-u SDL_VIDEODRIVER --headless --frames 30"}) {
    const std::string text(way);
    const std::size_t split = text.find(" --");
    const ProgramRun run = runProgram(text.substr(0, split), text.substr(split + 1));
    EXPECT_EQ(run.exitCode, 0) << way << ": " << run.output;
    EXPECT_EQ(run.output.find(kNoDisplayMessage), std::string::npos) << way;
  }
}

}  // namespace
}  // namespace bb
