#include "platform/runtime/Options.h"

#include <charconv>
#include <functional>
#include <map>

namespace bb {
namespace {

bool parseInt(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parseFloat(const std::string& text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  int64_t a = 0, b = 0;
  if (x == std::string::npos || !parseInt(text.substr(0, x), a) || !parseInt(text.substr(x + 1), b)) return false;
  if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  std::string& error = result.error;

  using Handler = std::function<bool(const std::string&)>;  // false: bad value (error already set)
  auto intIn = [&error](const std::string& flag, int64_t lo, int64_t hi, auto assign) {
    return [&error, flag, lo, hi, assign](const std::string& v) {
      int64_t n = 0;
      if (!parseInt(v, n) || n < lo || n > hi) {
        error = flag + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                ", got '" + v + "'";
        return false;
      }
      assign(n);
      return true;
    };
  };
  auto text = [&error](const std::string& flag, std::string& into) {
    return [&error, flag, &into](const std::string& v) {
      if (v.empty()) {
        error = flag + ": expected a value";
        return false;
      }
      into = v;
      return true;
    };
  };
  auto size = [&error](const std::string& flag, int& w, int& h) {
    return [&error, flag, &w, &h](const std::string& v) {
      if (!parseSize(v, w, h)) {
        error = flag + ": expected WIDTHxHEIGHT such as 1280x720, got '" + v + "'";
        return false;
      }
      return true;
    };
  };

  const std::map<std::string, Handler> withValue{
      {"--level", intIn("--level", 1, 20, [&o](int64_t n) { o.level = static_cast<int>(n); })},
      {"--scene", [&](const std::string& v) {
         std::string name;
         if (!text("--scene", name)(v)) return false;
         o.scene = name;
         return true;
       }},
      {"--level-file", text("--level-file", o.levelFile)},
      {"--as-level", intIn("--as-level", 1, 20, [&o](int64_t n) { o.asLevel = static_cast<int>(n); })},
      {"--store", text("--store", o.storePath)},
      {"--window", size("--window", o.windowWidth, o.windowHeight)},
      {"--fps", intIn("--fps", 1, 1000, [&o](int64_t n) { o.fps = static_cast<int>(n); })},
      {"--dt", [&](const std::string& v) {
         float dt = 0;
         if (!parseFloat(v, dt) || !(dt > 0.f) || dt > 1.f) {
           error = "--dt: expected seconds per frame, more than 0 and at most 1, got '" + v + "'";
           return false;
         }
         o.dt = dt;
         return true;
       }},
      {"--frames", intIn("--frames", 0, INT64_C(1) << 40, [&o](int64_t n) { o.frames = n; })},
      {"--seed", intIn("--seed", 0, INT64_MAX, [&o](int64_t n) { o.seed = static_cast<uint64_t>(n); })},
      {"--input", text("--input", o.inputScript)},
      {"--dump", text("--dump", o.dumpPath)},
      {"--screenshot", text("--screenshot", o.screenshotPath)},
      {"--size", size("--size", o.screenshotWidth, o.screenshotHeight)},
      {"--content", text("--content", o.contentRoot)},
  };
  const std::map<std::string, bool*> flags{
      {"--print-store", &o.printStore}, {"--fullscreen", &o.fullscreen},     {"--headless", &o.headless},
      {"--check-content", &o.checkContent}, {"--legacy-menu", &o.legacyMenu},
      {"--legacy-hud", &o.legacyHud},    {"--help", &o.help},                 {"-h", &o.help},
      {"--version", &o.version},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    // --autoplay takes an optional skill: "novice", or "full" (the default).
    if (arg == "--autoplay") {
      o.autoplay = true;
      const bool next = !inlineValue && i + 1 < args.size() && (args[i + 1] == "novice" || args[i + 1] == "full");
      if (next) value = args[++i];
      if (inlineValue || next) {
        if (value != "novice" && value != "full") {
          result.error = "--autoplay: expected novice or full, got '" + value + "'";
          return result;
        }
        o.autoplayNovice = value == "novice";
      }
      continue;
    }
    if (auto f = flags.find(arg); f != flags.end()) {
      if (inlineValue) {
        result.error = arg + ": takes no value";
        return result;
      }
      *f->second = true;
      continue;
    }
    auto h = withValue.find(arg);
    if (h == withValue.end()) {
      result.error = "unknown option '" + arg + "' (see --help)";
      return result;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        result.error = arg + ": expected a value";
        return result;
      }
      value = args[++i];
    }
    if (!h->second(value)) return result;
  }

  if (o.level && o.scene) result.error = "--level and --scene cannot be used together";
  else if (!o.levelFile.empty() && (o.level || o.scene)) result.error = "--level-file cannot be used with --level or --scene";
  else if (!o.screenshotPath.empty() && !o.screenshotPath.ends_with(".png"))
    result.error = "--screenshot: the file name must end in .png, got '" + o.screenshotPath + "'";
  else if (o.headless && !o.frames && o.inputScript.empty() && !o.autoplay)
    result.error = "--headless needs --frames N (or an --input script or --autoplay that ends the run)";
  return result;
}

const char* usageText() {
  return R"(Usage: brickbreaker [options]

Play:
  --level N              start at level N (1-20) instead of the splash screen
  --scene NAME           start at the named scene (splash, menu, level1 .. level20)
  --level-file PATH      play a level file from disk in the place of level N
  --as-level N           the level whose place --level-file takes (default 1)
  --store PATH           the settings file to use (default: your data folder)
  --print-store          print every stored key and value as JSON and exit
  --window WxH           window size (default 1280x720)
  --fullscreen           start in full screen
  --fps N                frame cap when the display has no vsync (default 60)
  --legacy-menu          use the older immediate-mode main menu
  --legacy-hud           use the older immediate-mode in-level HUD

Headless runs (tests, replays, benchmarks):
  --headless             no window, no sound device, fixed frame time
  --dt SECONDS           frame time of a headless run (default 1/60)
  --frames N             run N frames, then exit (in a window too; the game's quit also ends it)
  --seed N               seed of the random streams (default 1)
  --input FILE           a script of timed inputs (see docs/headless.md)
  --autoplay [novice]    a simple player plays the level; novice: like a newcomer, who
                         reacts late, misjudges the landing and sometimes misses
  --dump FILE|-          on exit, write the game state as JSON (- for stdout)
  --screenshot FILE.png  render the last frame to a PNG without a display
  --size WxH             screen size of a headless run and its screenshot (default 1280x720)

Content:
  --check-content        validate every content file and exit
  --content DIR          the content folder (default: content/ beside the program,
                         else ../share/brickbreaker)

  --help, --version
Exit codes: 0 success, 1 content or run-time failure, 2 bad command line.
)";
}

}  // namespace bb
