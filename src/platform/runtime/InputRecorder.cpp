/*
 * Turns each frame's raw input into lines of script text that InputScript::parse can read back.
 * frame() writes the frame time first, then keys, text, mouse, touches, focus and axes, and every
 * command goes through line() into one growing string. Finger numbers and the last written axis
 * values are kept between frames, so frames must be recorded in order. Nothing reaches the disk
 * until finish().
 */
#include "platform/runtime/InputRecorder.h"

#include <cstdio>
#include <utility>

#include "platform/core/OutputFile.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"
#include "platform/runtime/InputScript.h"

namespace bb {
namespace {

// Nine significant digits bring a float back exactly.
std::string number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string at(Vec2 p) { return number(p.x) + " " + number(p.y); }

}  // namespace

InputRecorder::InputRecorder(std::string path, const std::vector<std::string>& header) : _path(std::move(path)) {
  for (const std::string& h : header) _text += "# " + h + "\n";
}

void InputRecorder::line(int64_t frame, const std::string& command) {
  _text += std::to_string(frame) + " " + command + "\n";
}

// Device ids may lie outside the 0 to kMaxFinger a script accepts, so each new touch gets the next
// small number, and 1023 is followed by 0. A finger keeps its number until frame() erases it on up
// or cancel.
int InputRecorder::fingerNumber(int64_t fingerId) {
  auto [it, added] = _fingers.try_emplace(fingerId, _nextFinger);
  if (added) _nextFinger = (_nextFinger + 1) % static_cast<int>(InputScript::kMaxFinger + 1);
  return it->second;
}

void InputRecorder::frame(int64_t frame, float dt, const InputFrame& raw, const Input& input) {
  line(frame, "dt " + number(dt));
  for (const InputFrame::KeyEvent& k : raw.keys) {
    if (auto name = keyName(k.key)) line(frame, std::string("key ") + (k.down ? "down " : "up ") + *name);
  }
  if (!raw.text.empty()) {
    // A script's text is quoted and has no escapes: a typed double quote
    // cannot be written back, and is left out.
    std::string text = raw.text;
    std::erase(text, '"');
    if (!text.empty()) line(frame, "type \"" + text + "\"");
  }
  std::optional<Vec2> lastButtonAt;
  for (const InputFrame::MouseButtonEvent& b : raw.mouseButtons) {
    // The game reads the left button (and the editor the right); the left
    // keeps its short form, so recordings read as they always did.
    if (b.button != MouseButton::Left && b.button != MouseButton::Right) continue;
    line(frame, std::string("mouse ") + (b.button == MouseButton::Right ? "right " : "") + (b.down ? "down " : "up ") +
                    at(b.position));
    lastButtonAt = b.position;
  }
  // A move is written only when the pointer ended somewhere other than the last recorded button
  // event, whose line already carries the position.
  if (raw.mousePosition &&
      (!lastButtonAt || lastButtonAt->x != raw.mousePosition->x || lastButtonAt->y != raw.mousePosition->y)) {
    line(frame, "mouse move " + at(*raw.mousePosition));
  }
  for (const InputFrame::TouchEvent& t : raw.touches) {
    const int finger = fingerNumber(t.fingerId);
    const char* kind = t.kind == InputFrame::TouchKind::Down   ? "down"
                       : t.kind == InputFrame::TouchKind::Move ? "move"
                                                               : "up";
    line(frame, "touch " + std::to_string(finger) + " " + kind + " " + at(t.position));
    // Erased after the line is written, so the up still carries the finger's number. A cancel was
    // written as "up" above, as scripts have no word for it.
    if (t.kind == InputFrame::TouchKind::Up || t.kind == InputFrame::TouchKind::Cancel) _fingers.erase(t.fingerId);
  }
  for (InputFrame::WindowEvent e : raw.window) {
    if (e == InputFrame::WindowEvent::FocusLost) line(frame, "focus lost");
    if (e == InputFrame::WindowEvent::FocusGained) line(frame, "focus gained");
  }
  // Only changes are written: an axis held at 0.5 for 100 frames gives one line, and one more with
  // "off" on the frame it is gone from the overrides. _axes must be replaced last, as both loops
  // compare against the previous frame.
  const auto& now = input.axisOverrides();
  for (const auto& [name, value] : now) {
    auto was = _axes.find(name);
    if (was == _axes.end() || was->second != value) line(frame, "axis \"" + name + "\" " + number(value));
  }
  for (const auto& [name, value] : _axes) {
    if (!now.contains(name)) line(frame, "axis \"" + name + "\" off");
  }
  _axes = now;
}

void InputRecorder::press(int64_t frame, const std::string& path) { line(frame, "press \"" + path + "\""); }

void InputRecorder::resize(int64_t frame, Screen screen) {
  line(frame, "resize " + std::to_string(screen.width) + " " + std::to_string(screen.height));
}

void InputRecorder::quit(int64_t frame) { line(frame, "quit"); }

bool InputRecorder::finish() { return writeOutputFile(_path, _text); }

}  // namespace bb
