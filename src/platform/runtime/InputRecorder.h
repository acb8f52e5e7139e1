#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Services.h"

namespace bb {

class Input;
struct InputFrame;

// Writes what a run fed the game as an input script (--record): each
// frame's time, keys, mouse, touches, focus and window size, the axes held
// by a script, and the UI presses, so a headless run of the recording with
// the header's options plays the same game again. Kept in memory and
// written when the run ends, so a recording is never half a file.
class InputRecorder {
 public:
  InputRecorder(std::string path, const std::vector<std::string>& header);

  // One frame, after the script's commands were added to `input` and
  // before the engine ran it; `input` also holds the axis overrides of the
  // moment.
  void frame(int64_t frame, float dt, const InputFrame& raw, const Input& input);
  void press(int64_t frame, const std::string& path);
  void resize(int64_t frame, Screen screen);
  void quit(int64_t frame);
  // Writes the file; false (reported) when it cannot be written.
  bool finish();

 private:
  void line(int64_t frame, const std::string& command);
  int fingerNumber(int64_t fingerId);

  std::string _path;
  std::string _text;
  std::map<std::string, float, std::less<>> _axes;  // overrides as last written
  std::map<int64_t, int> _fingers;                  // device finger ids -> small numbers
  int _nextFinger = 0;
};

}  // namespace bb
