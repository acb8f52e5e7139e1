/*
 * Turns script text into a list of checked commands and hands them out frame by frame. load()
 * reads a file and passes its text to parse(), which splits each line into words, works out the
 * frame from the first, picks the command by the second and checks the rest before storing the
 * command. Commands sit in one vector in the order written, and _byFrame maps frames to positions
 * in it for at(). The first bad line ends the parse with an error, so a caller gets a complete
 * script or none.
 */
#include "platform/runtime/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "platform/core/NumberChars.h"

namespace bb {
namespace {

// Splits a line into words; "double quotes" keep spaces (UI paths have them).
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  // For example, 12 press "Menu/Play Game" # go gives the three words 12, press and Menu/Play
  // Game. Quotes and # count only where a word starts, so a#b stays one word, and "" gives an
  // empty word. A carriage return counts as a space, so files with Windows line ends read the
  // same.
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string::npos) {
        error = "a quoted text is not closed";
        return false;
      }
      words.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return true;
}

enum class NumberRead { Ok, NotANumber, OutOfRange };

// A finite number from `lo` to `hi`. "nan" and "inf" are numbers to
// from_chars and would slip through a plain comparison; digits too many for
// the type are out of range rather than not a number.
template <class T>
NumberRead readNumber(const std::string& text, T lo, T hi, T& out) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = fromChars(text.data(), end, value);
  // The end is tested before the error code: 12x stops at the x and is not a number, while a value
  // with too many digits is read to its end and then reported as out of range.
  if (text.empty() || ptr != end) return NumberRead::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
  if (ec != std::errc()) return NumberRead::NotANumber;
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) return NumberRead::NotANumber;
  }
  // Infinity fails here as out of range. The result is stored only on success, so a caller's
  // default survives a bad text.
  if (!(value >= lo && value <= hi)) return NumberRead::OutOfRange;
  out = value;
  return NumberRead::Ok;
}

template <class T>
bool numberIn(const std::string& text, T lo, T hi, T& out) {
  return readNumber(text, lo, hi, out) == NumberRead::Ok;
}

std::string limitsText() {
  return "from 0 to " + std::to_string(InputScript::kMaxFrame) + " frames or " +
         std::to_string(static_cast<int64_t>(InputScript::kMaxSeconds)) + " s";
}

}  // namespace

namespace {
// Built once, on the first call, and shared by both lookups. Return and Enter name the same key.
const std::map<std::string, Key>& keyNames() {
  static const std::map<std::string, Key> names = [] {
    std::map<std::string, Key> m{
        {"Escape", Key::Escape},
        {"Back", Key::Back},
        {"Return", Key::Return},
        {"Enter", Key::Return},
        {"Space", Key::Space},
        {"Left", Key::Left},
        {"Right", Key::Right},
        {"Up", Key::Up},
        {"Down", Key::Down},
        {"Tab", Key::Tab},
        {"Backspace", Key::Backspace},
        {"LeftShift", Key::LeftShift},
        {"RightShift", Key::RightShift},
        {"LeftControl", Key::LeftControl},
        {"RightControl", Key::RightControl},
        {"PadA", Key::PadA},
        {"PadB", Key::PadB},
        {"PadX", Key::PadX},
        {"PadY", Key::PadY},
        {"PadStart", Key::PadStart},
        {"PadSelect", Key::PadSelect},
        {"PadUp", Key::PadUp},
        {"PadDown", Key::PadDown},
        {"PadLeft", Key::PadLeft},
        {"PadRight", Key::PadRight},
    };
    // The three loops count on Key keeping its letters, its digits from Num0 and its function keys
    // from F1 in unbroken order: i = 10 in the last loop gives F11 the value Key::F1 + 10.
    for (int i = 0; i < 26; ++i)
      m[std::string(1, static_cast<char>('A' + i))] = static_cast<Key>(static_cast<int>(Key::A) + i);
    for (int i = 0; i < 10; ++i) m[std::to_string(i)] = static_cast<Key>(static_cast<int>(Key::Num0) + i);
    for (int i = 0; i < 12; ++i) m["F" + std::to_string(i + 1)] = static_cast<Key>(static_cast<int>(Key::F1) + i);
    return m;
  }();
  return names;
}
}  // namespace

std::optional<Key> keyFromName(const std::string& name) {
  auto it = keyNames().find(name);
  if (it == keyNames().end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> keyName(Key key) {
  for (const auto& [name, k] : keyNames()) {
    if (k == key && name != "Enter") return name;  // Enter is Return's other name
  }
  return std::nullopt;
}

std::optional<InputScript> InputScript::load(const std::string& path, float dt, std::string& error) {
  // A folder, a device or a pipe would read as an empty script (or block).
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + ": not a readable file";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  if (file) text << file.rdbuf();
  // Only the file's state is tested. An empty file sets the fail bit of the string stream rather
  // than of the file, and so loads as an empty script instead of an error.
  if (!file || file.bad()) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  return parse(text.str(), path, dt, error);
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& fileName, float dt,
                                              std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    std::vector<std::string> w;
    std::string problem;
    // Sets the error and yields the empty result for parse() to return. lineNumber counts blank
    // and comment lines too, so it matches what an editor shows.
    auto fail = [&](const std::string& what) {
      error = fileName + ":" + std::to_string(lineNumber) + ": " + what;
      return std::nullopt;
    };
    if (!splitWords(line, w, problem)) return fail(problem);
    if (w.empty()) continue;
    if (w.size() < 2) return fail("expected WHEN COMMAND, got '" + line + "'");

    Command c{};
    c.line = lineNumber;
    const std::string& when = w[0];
    const bool inSeconds = when.ends_with("s");
    const std::string outOfRange =
        (inSeconds ? "time" : "frame") + std::string(" out of range (") + limitsText() + "): '" + when + "'";
    if (inSeconds) {
      double seconds = 0;
      const NumberRead read = readNumber(when.substr(0, when.size() - 1), 0.0, kMaxSeconds, seconds);
      if (read == NumberRead::NotANumber) return fail("expected a time such as 2.5s, got '" + when + "'");
      if (read == NumberRead::OutOfRange) return fail(outOfRange);
      // Checked before the conversion: at a tiny --dt a time in range can
      // still be more frames than a run can reach.
      const double frame = std::ceil(seconds / dt - 1e-6);
      // The frame is rounded up: at a dt of 0.5, 1.2s is 2.4 frames and becomes frame 3. Taking
      // off 1e-6 first keeps a tiny rounding error above a whole number from adding a frame. The
      // negated test refuses NaN as well.
      if (!(frame <= static_cast<double>(kMaxFrame))) return fail(outOfRange + " at this --dt");
      c.frame = std::max<int64_t>(0, static_cast<int64_t>(frame));
    } else {
      const NumberRead read = readNumber<int64_t>(when, 0, kMaxFrame, c.frame);
      if (read == NumberRead::NotANumber)
        return fail("expected a frame number or a time such as 2.5s, got '" + when + "'");
      if (read == NumberRead::OutOfRange) return fail(outOfRange);
    }

    const std::string& cmd = w[1];
    // Counts the words after WHEN and COMMAND and returns the usage text when there are not
    // exactly n. The count has to be checked before the arguments are read, as the code below
    // indexes w directly.
    auto args = [&](size_t n, const char* usage) { return w.size() == n + 2 ? std::string() : std::string(usage); };
    auto position = [&](size_t at, Vec2& p) {
      return numberIn(w[at], -kMaxPixel, kMaxPixel, p.x) && numberIn(w[at + 1], -kMaxPixel, kMaxPixel, p.y);
    };
    const std::string pixelsUsage = "expected pixel coordinates X Y from -" + std::to_string(int(kMaxPixel)) + " to " +
                                    std::to_string(int(kMaxPixel));
    if (cmd == "key") {
      if (auto u = args(2, "key down|up|tap NAME"); !u.empty()) return fail("usage: " + u);
      const auto key = keyFromName(w[3]);
      if (!key) return fail("unknown key '" + w[3] + "'");
      if (w[2] != "down" && w[2] != "up" && w[2] != "tap")
        return fail("key: expected down, up or tap, got '" + w[2] + "'");
      c.kind = Command::Kind::Key;
      c.key = *key;
      c.down = w[2] != "up";
      c.tap = w[2] == "tap";
    } else if (cmd == "mouse" || cmd == "click") {
      const bool click = cmd == "click";
      // An optional button word comes first: without one it is the left
      // button, as scripts written before the right one had it.
      const bool named = w.size() > 2 && (w[2] == "left" || w[2] == "right");
      if (named && w[2] == "right") c.button = MouseButton::Right;
      const size_t action = named ? 3 : 2;
      // The action index is that of down, up or move, and this one is that of X. In 5 click right
      // 10 20 there is no action word, so both are 3; in 5 mouse down 10 20 they are 2 and 3.
      const size_t at = click ? action : action + 1;
      const bool moveOfAButton = !click && named && w.size() > action && w[action] == "move";
      // The word count comes first: once it fits, w[action] is known to exist. A move with a named
      // button is refused, since a move belongs to no button.
      if (w.size() != at + 2 || moveOfAButton ||
          (!click && w[action] != "down" && w[action] != "up" && w[action] != "move"))
        return fail(click ? "usage: click [left|right] X Y" : "usage: mouse [left|right] down|up X Y, mouse move X Y");
      if (!position(at, c.position)) return fail(pixelsUsage);
      c.kind = Command::Kind::Mouse;
      c.mouseAction = click ? "down" : w[action];
      c.tap = click;
    } else if (cmd == "touch") {
      if (auto u = args(4, "touch FINGER down|move|up X Y"); !u.empty()) return fail("usage: " + u);
      if (!numberIn<int64_t>(w[2], 0, kMaxFinger, c.finger))
        return fail("expected a finger number from 0 to " + std::to_string(kMaxFinger) + ", got '" + w[2] + "'");
      if (w[3] == "down")
        c.touchKind = InputFrame::TouchKind::Down;
      else if (w[3] == "move")
        c.touchKind = InputFrame::TouchKind::Move;
      else if (w[3] == "up")
        c.touchKind = InputFrame::TouchKind::Up;
      else
        return fail("touch: expected down, move or up, got '" + w[3] + "'");
      if (!position(4, c.position)) return fail(pixelsUsage);
      c.kind = Command::Kind::Touch;
    } else if (cmd == "type") {
      if (auto u = args(1, "type \"TEXT\""); !u.empty()) return fail("usage: " + u);
      c.kind = Command::Kind::Type;
      c.name = w[2];
    } else if (cmd == "focus") {
      if (w.size() != 3 || (w[2] != "lost" && w[2] != "gained")) return fail("usage: focus lost|gained");
      c.kind = Command::Kind::Focus;
      c.focusLost = w[2] == "lost";
    } else if (cmd == "dt") {
      if (auto u = args(1, "dt SECONDS"); !u.empty()) return fail("usage: " + u);
      // The range includes 0, so the extra test is what keeps a zero frame time out.
      if (!numberIn(w[2], 0.f, kMaxFrameTime, c.value) || c.value <= 0)
        return fail("dt: expected a frame time in seconds above 0 and at most " + std::to_string(kMaxFrameTime));
      c.kind = Command::Kind::FrameTime;
    } else if (cmd == "resize") {
      if (auto u = args(2, "resize WIDTH HEIGHT"); !u.empty()) return fail("usage: " + u);
      if (!numberIn<int64_t>(w[2], 1, kMaxScreenSide, c.width) || !numberIn<int64_t>(w[3], 1, kMaxScreenSide, c.height))
        return fail("resize: expected a width and a height in pixels from 1 to " + std::to_string(kMaxScreenSide));
      c.kind = Command::Kind::Resize;
    } else if (cmd == "axis") {
      if (auto u = args(2, "axis NAME VALUE|off"); !u.empty()) return fail("usage: " + u);
      c.name = w[2];
      // The word off gets a command kind of its own because 0 is itself a value an axis can be
      // held at.
      if (w[3] == "off") {
        c.kind = Command::Kind::AxisOff;
      } else {
        if (!numberIn(w[3], -1.f, 1.f, c.value)) return fail("axis: expected a value from -1 to 1 or off");
        c.kind = Command::Kind::Axis;
      }
    } else if (cmd == "press") {
      if (auto u = args(1, "press \"UI/ELEMENT/PATH\""); !u.empty()) return fail("usage: " + u);
      c.kind = Command::Kind::Press;
      c.name = w[2];
    } else if (cmd == "screenshot" || cmd == "dump") {
      if (w.size() != 3) return fail("usage: " + cmd + " FILE");
      c.kind = cmd == "dump" ? Command::Kind::Dump : Command::Kind::Screenshot;
      c.name = w[2];
      if (c.kind == Command::Kind::Screenshot && !c.name.ends_with(".png"))
        return fail("screenshot: the file must end in .png");
    } else if (cmd == "quit") {
      if (w.size() != 2) return fail("usage: quit");
      c.kind = Command::Kind::Quit;
    } else {
      return fail("unknown command '" + cmd + "'");
    }
    // The map holds an index, not a pointer, because the vector may move its commands as it grows.
    // size() is the index the command gets from push_back below, so the map entry must be made
    // first.
    script._byFrame.emplace(c.frame, script._commands.size());
    // A tap on frame 30 is released on frame 31, so 31 counts as the last frame; otherwise a run
    // that ends with the script would stop before the release.
    script._lastFrame = std::max(script._lastFrame, c.frame + (c.tap ? 1 : 0));
    script._commands.push_back(std::move(c));
  }
  return script;
}

bool InputScript::hasScreenshots() const {
  for (const Command& c : _commands) {
    if (c.kind == Command::Kind::Screenshot) return true;
  }
  return false;
}

std::vector<const InputScript::Command*> InputScript::at(int64_t frame) const {
  std::vector<const Command*> found;
  // A multimap keeps entries of one frame in the order they were added, which is the order
  // written. The pointers lead into _commands, so they must not be used after the script is gone.
  auto [from, to] = _byFrame.equal_range(frame);
  for (auto it = from; it != to; ++it) found.push_back(&_commands[it->second]);
  return found;
}

}  // namespace bb
