/*
 * Reads the command line into Options, driven by a table that maps each option name to a rule for
 * its value and a reader that stores it. Small builders such as textOption make the entries, and
 * the game adds its own through the extension. parseCommandLine looks up each argument, gathers
 * the value the entry asks for and calls its reader, then checks how the options fit together. The
 * engine's readers keep references to the fields they fill, so those must outlive the table. A
 * mistake comes back as a message, and fields set before it stay set.
 */
#include "platform/runtime/Options.h"

#include <algorithm>
#include <charconv>

#include "platform/core/NumberChars.h"

namespace bb {
namespace {

// The whole text must be one number: spaces, a leading + and trailing letters fail, and so does
// overflow. A text such as 12x still leaves 12 in the output, so callers read into a local first.
bool parseInt(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parseFloat(const std::string& text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = fromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parseSize(const std::string& text, int& w, int& h) {
  // 1280x720 splits at the first x into 1280 and 720. The outputs are written only when both sides
  // are whole numbers from 16 to 16384.
  const size_t x = text.find('x');
  int64_t a = 0, b = 0;
  if (x == std::string::npos || !parseInt(text.substr(0, x), a) || !parseInt(text.substr(x + 1), b)) return false;
  if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

ExtraOption valueOption(std::function<bool(const std::string&, std::string&)> read) {
  return {ExtraOption::Takes::Value, {}, std::move(read)};
}

ExtraOption sizeOption(const std::string& flag, int& w, int& h) {
  return valueOption([flag, &w, &h](const std::string& v, std::string& error) {
    if (parseSize(v, w, h)) return true;
    error = flag + ": expected WIDTHxHEIGHT such as 1280x720, got '" + v + "'";
    return false;
  });
}

std::map<std::string, ExtraOption> engineOptions(Options& o) {
  return {
      {"--scene", valueOption([&o](const std::string& v, std::string& error) {
         // Read into a local first, so that a bad value leaves the optional scene as it was.
         std::string name;
         if (!textOption("--scene", name).read(v, error)) return false;
         o.scene = name;
         return true;
       })},
      {"--store", textOption("--store", o.storePath)},
      {"--print-store", flagOption(o.printStore)},
      {"--window", valueOption([&o](const std::string& v, std::string& error) {
         o.windowGiven = true;
         return sizeOption("--window", o.windowWidth, o.windowHeight).read(v, error);
       })},
      {"--fullscreen", flagOption(o.fullscreen)},
      {"--fps", wholeNumberOption("--fps", 1, 1000, [&o](int64_t n) { o.fps = static_cast<int>(n); })},
      {"--headless", flagOption(o.headless)},
      {"--dt", valueOption([&o](const std::string& v, std::string& error) {
         float dt = 0;
         // NaN fails every ordered comparison, so !(dt > 0.f) refuses it where dt <= 0.f would let
         // it through.
         if (!parseFloat(v, dt) || !(dt > 0.f) || dt > 1.f) {
           error = "--dt: expected seconds per frame, more than 0 and at most 1, got '" + v + "'";
           return false;
         }
         o.dt = dt;
         return true;
       })},
      {"--frames", wholeNumberOption("--frames", 0, INT64_C(1) << 40, [&o](int64_t n) { o.frames = n; })},
      {"--seed", wholeNumberOption("--seed", 0, INT64_MAX,
                                   [&o](int64_t n) {
                                     o.seed = static_cast<uint64_t>(n);
                                     o.seedGiven = true;
                                   })},
      {"--input", textOption("--input", o.inputScript)},
      {"--dump", textOption("--dump", o.dumpPath)},
      {"--record", textOption("--record", o.recordPath)},
      {"--screenshot", textOption("--screenshot", o.screenshotPath)},
      {"--size", sizeOption("--size", o.screenshotWidth, o.screenshotHeight)},
      {"--check-content", flagOption(o.checkContent)},
      {"--content", textOption("--content", o.contentRoot)},
      {"--help", flagOption(o.help)},
      {"-h", flagOption(o.help)},
      {"--version", flagOption(o.version)},
  };
}

std::string either(const std::vector<std::string>& choices) {
  // Three choices read as "a, b or c", two as "a or b".
  std::string text;
  for (size_t i = 0; i < choices.size(); ++i)
    text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
  return text;
}

}  // namespace

ExtraOption flagOption(bool& into) {
  return {ExtraOption::Takes::Nothing, {}, [&into](const std::string&, std::string&) { return into = true; }};
}

ExtraOption wholeNumberOption(const std::string& flag, int64_t lo, int64_t hi, std::function<void(int64_t)> assign) {
  return valueOption([flag, lo, hi, assign = std::move(assign)](const std::string& v, std::string& error) {
    int64_t n = 0;
    // The assign function runs only for a number in range, so a caller may narrow it: --fps is at
    // most 1000 and fits an int.
    if (!parseInt(v, n) || n < lo || n > hi) {
      error = flag + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got '" +
              v + "'";
      return false;
    }
    assign(n);
    return true;
  });
}

ExtraOption textOption(const std::string& flag, std::string& into) {
  return valueOption([flag, &into](const std::string& v, std::string& error) {
    if (v.empty()) {
      error = flag + ": expected a value";
      return false;
    }
    into = v;
    return true;
  });
}

std::string parseCommandLine(const std::vector<std::string>& args, Options& o, const OptionExtension& extension) {
  std::map<std::string, ExtraOption> options = engineOptions(o);
  // insert keeps entries that are already there, so an extension cannot replace an engine option
  // of the same name.
  options.insert(extension.options.begin(), extension.options.end());

  std::string error;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Only the first = splits, so --input=a=b.txt gives the value a=b.txt. Options with a single
    // dash are not split.
    if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const auto found = options.find(arg);
    if (found == options.end()) return "unknown option '" + arg + "' (see --help)";
    const ExtraOption& option = found->second;
    switch (option.takes) {
      case ExtraOption::Takes::Nothing:
        if (inlineValue) return arg + ": takes no value";
        break;
      case ExtraOption::Takes::Value:
        if (!inlineValue) {
          if (i + 1 >= args.size()) return arg + ": expected a value";
          // Taken as it is, even with a leading dash; --dump - depends on that.
          value = args[++i];
        }
        break;
      case ExtraOption::Takes::OptionalValue:
        // A following argument that starts with a dash is left for the next round as an option of
        // its own, and the value stays empty.
        if (!inlineValue && i + 1 < args.size() && !args[i + 1].starts_with("-")) value = args[++i];
        break;
      case ExtraOption::Takes::OptionalChoice: {
        const auto& choices = option.choices;
        const bool next = !inlineValue && i + 1 < args.size() &&
                          std::find(choices.begin(), choices.end(), args[i + 1]) != choices.end();
        if (next) value = args[++i];
        if (inlineValue && std::find(choices.begin(), choices.end(), value) == choices.end())
          return arg + ": expected " + either(choices) + ", got '" + value + "'";
        break;
      }
    }
    if (!option.read(value, error)) return error;
  }

  // These checks wait until all arguments are read, so the order of the options does not matter.
  if (extension.check) {
    if (std::string mistake = extension.check(o); !mistake.empty()) return mistake;
  }
  if (!o.screenshotPath.empty() && !o.screenshotPath.ends_with(".png"))
    return "--screenshot: the file name must end in .png, got '" + o.screenshotPath + "'";
  if (!o.headless && !o.screenshotPath.empty())
    return "--screenshot needs --headless (a window run does not render off screen)";
  // The function is tested first because calling an empty std::function throws.
  const bool endsItself = extension.endsHeadlessRun && extension.endsHeadlessRun();
  // --frames 0 passes, since the test is whether a number was given, not what it is.
  if (o.headless && !o.frames && o.inputScript.empty() && !endsItself)
    return "--headless needs --frames N (or an --input script" + extension.endsHeadlessRunName + " that ends the run)";
  return {};
}

}  // namespace bb
