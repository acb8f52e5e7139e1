#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bb {

// Everything the command line can ask for. Documented in the README and
// docs/headless.md; keep the three in step.
struct Options {
  // Where to start.
  std::optional<int> level;          // --level N
  std::optional<std::string> scene;  // --scene NAME
  std::string levelFile;             // --level-file PATH
  int asLevel = 1;                   // --as-level N
  // Progress.
  std::string storePath;  // --store PATH ("" = the user's data folder; headless: memory)
  bool printStore = false;
  // Window.
  int windowWidth = 1280, windowHeight = 720;  // --window WxH
  bool fullscreen = false;
  int fps = 60;
  // Headless runs.
  bool headless = false;
  float dt = 1.f / 60.f;
  std::optional<int64_t> frames;
  uint64_t seed = 1;
  std::string inputScript;  // --input FILE
  bool autoplay = false;
  bool autoplayNovice = false;  // --autoplay novice
  std::string dumpPath;        // --dump FILE or "-" for stdout
  std::string screenshotPath;  // --screenshot FILE.png
  int screenshotWidth = 1280, screenshotHeight = 720;  // --size WxH
  // Content.
  bool checkContent = false;
  std::string contentRoot;  // --content DIR ("" = next to the executable)
  bool legacyMenu = false;
  bool legacyHud = false;
  // Information.
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace bb
