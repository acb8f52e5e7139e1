#include "platform/runtime/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace bb {
namespace {

// Splits a line into words; "double quotes" keep spaces (UI paths have them).
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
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

template <class T>
bool number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::optional<Key> keyFromName(const std::string& name) {
  static const std::map<std::string, Key> names = [] {
    std::map<std::string, Key> m{
        {"Escape", Key::Escape}, {"Back", Key::Back},   {"Return", Key::Return}, {"Enter", Key::Return},
        {"Space", Key::Space},   {"Left", Key::Left},   {"Right", Key::Right},   {"Up", Key::Up},
        {"Down", Key::Down},     {"Tab", Key::Tab},     {"Backspace", Key::Backspace},
    };
    for (int i = 0; i < 26; ++i) m[std::string(1, static_cast<char>('A' + i))] = static_cast<Key>(static_cast<int>(Key::A) + i);
    for (int i = 0; i < 10; ++i) m[std::to_string(i)] = static_cast<Key>(static_cast<int>(Key::Num0) + i);
    for (int i = 0; i < 12; ++i) m["F" + std::to_string(i + 1)] = static_cast<Key>(static_cast<int>(Key::F1) + i);
    return m;
  }();
  auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

std::optional<InputScript> InputScript::load(const std::string& path, float dt, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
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
    if (when.ends_with("s")) {
      double seconds = 0;
      if (!number(when.substr(0, when.size() - 1), seconds) || seconds < 0)
        return fail("expected a time such as 2.5s, got '" + when + "'");
      c.frame = static_cast<int64_t>(std::ceil(seconds / dt - 1e-6));
    } else if (!number(when, c.frame) || c.frame < 0) {
      return fail("expected a frame number or a time such as 2.5s, got '" + when + "'");
    }

    const std::string& cmd = w[1];
    auto args = [&](size_t n, const char* usage) { return w.size() == n + 2 ? std::string() : std::string(usage); };
    auto position = [&](size_t at, Vec2& p) {
      return number(w[at], p.x) && number(w[at + 1], p.y);
    };
    if (cmd == "key") {
      if (auto u = args(2, "key down|up|tap NAME"); !u.empty()) return fail("usage: " + u);
      const auto key = keyFromName(w[3]);
      if (!key) return fail("unknown key '" + w[3] + "'");
      if (w[2] != "down" && w[2] != "up" && w[2] != "tap") return fail("key: expected down, up or tap, got '" + w[2] + "'");
      c.kind = Command::Kind::Key;
      c.key = *key;
      c.down = w[2] != "up";
      c.tap = w[2] == "tap";
    } else if (cmd == "mouse" || cmd == "click") {
      const bool click = cmd == "click";
      const size_t at = click ? 2 : 3;
      if (w.size() != at + 2 || (!click && w[2] != "down" && w[2] != "up" && w[2] != "move"))
        return fail(click ? "usage: click X Y" : "usage: mouse down|up|move X Y");
      if (!position(at, c.position)) return fail("expected pixel coordinates X Y");
      c.kind = Command::Kind::Mouse;
      c.mouseAction = click ? "down" : w[2];
      c.tap = click;
    } else if (cmd == "touch") {
      if (auto u = args(4, "touch FINGER down|move|up X Y"); !u.empty()) return fail("usage: " + u);
      if (!number(w[2], c.finger)) return fail("expected a finger number, got '" + w[2] + "'");
      if (w[3] == "down") c.touchKind = InputFrame::TouchKind::Down;
      else if (w[3] == "move") c.touchKind = InputFrame::TouchKind::Move;
      else if (w[3] == "up") c.touchKind = InputFrame::TouchKind::Up;
      else return fail("touch: expected down, move or up, got '" + w[3] + "'");
      if (!position(4, c.position)) return fail("expected pixel coordinates X Y");
      c.kind = Command::Kind::Touch;
    } else if (cmd == "focus") {
      if (w.size() != 3 || (w[2] != "lost" && w[2] != "gained")) return fail("usage: focus lost|gained");
      c.kind = Command::Kind::Focus;
      c.focusLost = w[2] == "lost";
    } else if (cmd == "axis") {
      if (auto u = args(2, "axis NAME VALUE|off"); !u.empty()) return fail("usage: " + u);
      c.name = w[2];
      if (w[3] == "off") {
        c.kind = Command::Kind::AxisOff;
      } else {
        if (!number(w[3], c.value) || c.value < -1 || c.value > 1) return fail("axis: expected a value from -1 to 1 or off");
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
      if (c.kind == Command::Kind::Screenshot && !c.name.ends_with(".png")) return fail("screenshot: the file must end in .png");
    } else if (cmd == "quit") {
      if (w.size() != 2) return fail("usage: quit");
      c.kind = Command::Kind::Quit;
    } else {
      return fail("unknown command '" + cmd + "'");
    }
    script._byFrame.emplace(c.frame, script._commands.size());
    script._lastFrame = std::max(script._lastFrame, c.frame + (c.tap ? 1 : 0));
    script._commands.push_back(std::move(c));
  }
  return script;
}

std::vector<const InputScript::Command*> InputScript::at(int64_t frame) const {
  std::vector<const Command*> found;
  auto [from, to] = _byFrame.equal_range(frame);
  for (auto it = from; it != to; ++it) found.push_back(&_commands[it->second]);
  return found;
}

}  // namespace bb
