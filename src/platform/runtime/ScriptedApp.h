#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/DrivenApp.h"
#include "platform/input/InputFrame.h"

namespace bb {

class Engine;
class InputRecorder;
class InputScript;
class SoundLog;
class Steering;

// The work a run does around each of the engine's frames, the same in a
// window and headless: the input script's commands of the frame join what
// the window delivered, the steering player acts, what went in is recorded
// (--record), and after the frame the dumps and screenshots the script asks
// for are written and its quit is obeyed. It is a DrivenApp itself, so the
// window loop runs it in the engine's place.
class ScriptedApp final : public DrivenApp {
 public:
  struct Parts {
    const InputScript* script = nullptr;
    Steering* steering = nullptr;
    InputRecorder* recorder = nullptr;
    SoundLog* sounds = nullptr;  // headless runs: the sounds for the dumps
    // Renders the frame to a PNG; null where screenshots are not offered.
    std::function<bool(const std::string& path)> screenshot;
  };

  ScriptedApp(Engine& engine, Parts parts);

  void frame(const InputFrame& input, float realDelta) override;
  void draw(RenderBackend& backend) override;
  void endFrame() override;
  void setScreen(Screen screen) override;
  bool quitRequested() const override;
  bool failed() const override;
  uint64_t scenesOpened() const override;
  bool fullscreen() const override;
  void setFullscreen(bool on) override;
  void followFullscreen(bool on) override;
  void deferWaits() override;
  int takeDeferredWait() override;

  // The frame about to run (0 first).
  int64_t frameNumber() const { return _frame; }
  // The time the script gives the coming frame (a recording's "dt"), else `fallback`.
  float frameTime(float fallback) const;
  // Every press found its element and every output was written.
  bool ok() const { return _ok; }
  // The state dump of the moment.
  std::string dumpJson();

 private:
  Engine* _engine;
  Parts _parts;
  int64_t _frame = 0;
  bool _ok = true;
  InputFrame _carry;  // the "up" half of taps and clicks, for the next frame
  Screen _screen;     // the size the recording last gave
};

}  // namespace bb
