#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputFrame.h"

namespace bb {

// A headless run's scripted input, one command a line (docs/headless.md):
//   WHEN COMMAND ARGUMENTS...
// WHEN is a frame number (0 is the first frame) or seconds with an "s"
// suffix (the frame whose start is at or after that time, at the run's dt).
class InputScript {
 public:
  // What a script may ask for: frames and times a run can reach (a day of
  // play is about 5 million frames), finger numbers as a touch screen gives
  // them (small and never negative: -1 is the mouse's own touch), and
  // positions near the screen. Anything outside is refused as out of range,
  // so no later arithmetic on them can overflow.
  static constexpr int64_t kMaxFrame = 1'000'000'000;
  static constexpr double kMaxSeconds = 10'000'000;
  static constexpr int64_t kMaxFinger = 1023;
  static constexpr float kMaxPixel = 100'000;
  static constexpr int64_t kMaxScreenSide = 16'384;
  static constexpr float kMaxFrameTime = 1;  // seconds

  struct Command {
    enum class Kind {
      Key,
      Mouse,
      Touch,
      Focus,      // raw input for the frame
      Type,       // text typed in the frame
      Resize,     // the window takes a new size
      FrameTime,  // this frame lasts `value` seconds (recordings)
      Axis,
      AxisOff,  // an override of a named axis
      Press,    // click a UI element by its path
      Screenshot,
      Dump,
      Quit,  // driver actions after the frame
    };
    Kind kind;
    int64_t frame = 0;
    int line = 0;
    // Key: key + down; Mouse: down/up/move at position; Touch: finger + kind.
    Key key = Key::Unknown;
    bool down = true;
    bool tap = false;         // key tap / click: down now, up on the next frame
    std::string mouseAction;  // "down", "up", "move"
    MouseButton button = MouseButton::Left;
    Vec2 position;
    int64_t finger = 0;
    InputFrame::TouchKind touchKind = InputFrame::TouchKind::Down;
    bool focusLost = false;
    int64_t width = 0, height = 0;  // Resize
    std::string name;               // axis name, element path or file
    float value = 0;
  };

  // Parses the script; on failure `error` says "FILE:LINE: problem".
  static std::optional<InputScript> parse(const std::string& text, const std::string& fileName, float dt,
                                          std::string& error);
  static std::optional<InputScript> load(const std::string& path, float dt, std::string& error);

  // The commands of one frame, in the order written.
  std::vector<const Command*> at(int64_t frame) const;
  // The frame after which nothing is scripted (a run may end there).
  int64_t lastFrame() const { return _lastFrame; }
  bool empty() const { return _commands.empty(); }
  bool hasScreenshots() const;

 private:
  std::vector<Command> _commands;
  std::multimap<int64_t, size_t> _byFrame;
  int64_t _lastFrame = -1;
};

// Key names as scripts write them ("Escape", "Left", "A", "F11", ...), and
// back (none for keys scripts cannot name).
std::optional<Key> keyFromName(const std::string& name);
std::optional<std::string> keyName(Key key);

}  // namespace bb
