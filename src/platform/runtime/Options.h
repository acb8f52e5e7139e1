#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bb {

// What the engine's part of the command line asks for. The game adds its own
// options (OptionExtension) and writes the usage text; the README and
// docs/headless.md document the whole line.
struct Options {
  // Where to start.
  std::optional<std::string> scene;  // --scene NAME
  // Progress.
  std::string storePath;  // --store PATH ("" = the user's data folder; headless: memory)
  bool printStore = false;
  // Window.
  int windowWidth = 1280, windowHeight = 720;  // --window WxH
  bool windowGiven = false;
  bool fullscreen = false;
  int fps = 60;
  // Headless runs.
  bool headless = false;
  float dt = 1.f / 60.f;
  std::optional<int64_t> frames;
  uint64_t seed = 1;
  bool seedGiven = false;                              // --seed: else a window run draws one
  std::string inputScript;                             // --input FILE
  std::string recordPath;                              // --record FILE
  std::string dumpPath;                                // --dump FILE or "-" for stdout
  std::string screenshotPath;                          // --screenshot FILE.png
  int screenshotWidth = 1280, screenshotHeight = 720;  // --size WxH
  // Content.
  bool checkContent = false;
  std::string contentRoot;  // --content DIR ("" = next to the executable)
  // Information.
  bool help = false;
  bool version = false;
};

// An option the game adds to the engine's command line.
struct ExtraOption {
  // What follows it: nothing (a flag), a value, one of `choices` if the
  // next argument is one (always with "--option=value"), or a value if the
  // next argument is not an option itself (a file that may be left out).
  enum class Takes { Nothing, Value, OptionalChoice, OptionalValue };
  Takes takes = Takes::Nothing;
  std::vector<std::string> choices;
  // Reads the value ("" for a flag, or a choice left out); false with
  // `error` set when it is bad.
  std::function<bool(const std::string& value, std::string& error)> read;
};

// A flag that sets `into`, a whole number from `lo` to `hi`, a non-empty text.
ExtraOption flagOption(bool& into);
ExtraOption wholeNumberOption(const std::string& flag, int64_t lo, int64_t hi, std::function<void(int64_t)> assign);
ExtraOption textOption(const std::string& flag, std::string& into);

// The game's part of the command line.
struct OptionExtension {
  std::map<std::string, ExtraOption> options;
  // Checked once the whole line is read, before the engine's own checks: a
  // mistake in how the options go together, or "".
  std::function<std::string(const Options&)> check;
  // Whether a game option ends a headless run on its own (no --frames
  // needed), and how the error without one names it (" or --autoplay").
  std::function<bool()> endsHeadlessRun;
  std::string endsHeadlessRunName;
};

// Reads `args` into `options` (and the game's options through `extension`);
// the first mistake, or "" when the line is good.
std::string parseCommandLine(const std::vector<std::string>& args, Options& options,
                             const OptionExtension& extension = {});

}  // namespace bb
