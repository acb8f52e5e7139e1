#include "platform/runtime/HeadlessDriver.h"

#include <memory>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"
#include "platform/input/InputFrame.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InputScript.h"
#include "platform/runtime/Options.h"
#include "platform/runtime/Screenshot.h"
#include "platform/runtime/Steering.h"
#include "platform/runtime/SoundLog.h"
#include "platform/runtime/StateDump.h"
#include "platform/runtime/UiAccess.h"

namespace bb {
namespace {

// Without --frames, a steered run stops after this much game time.
constexpr int64_t kSteeredFrameLimit = 20 * 60 * 60;

bool writeText(const std::string& path, const std::string& text) { return writeOutputFile(path, text + '\n'); }

// Input carried over to the next frame: the "up" half of taps and clicks.
struct Carry {
  InputFrame next;
  void apply(const InputScript::Command& c, InputFrame& now, Engine& engine) {
    using Kind = InputScript::Command::Kind;
    switch (c.kind) {
      case Kind::Key:
        now.keys.push_back({c.key, c.down});
        if (c.tap) next.keys.push_back({c.key, false});
        break;
      case Kind::Mouse:
        now.mousePosition = c.position;
        if (c.mouseAction != "move") now.mouseButtons.push_back({MouseButton::Left, c.mouseAction == "down", c.position});
        if (c.tap) next.mouseButtons.push_back({MouseButton::Left, false, c.position});
        break;
      case Kind::Touch: now.touch(c.finger, c.touchKind, c.position); break;
      case Kind::Focus:
        now.window.push_back(c.focusLost ? InputFrame::WindowEvent::FocusLost : InputFrame::WindowEvent::FocusGained);
        break;
      case Kind::Resize: {
        const InputFrame::Size size{static_cast<int>(c.width), static_cast<int>(c.height)};
        engine.setScreen({size.width, size.height});
        now.window.push_back(InputFrame::WindowEvent::Resized);
        now.resizedTo = size;
        break;
      }
      case Kind::Axis: engine.input().setAxisOverride(c.name, c.value); break;
      case Kind::AxisOff: engine.input().clearAxisOverride(c.name); break;
      default: break;
    }
  }
};

}  // namespace

int runHeadless(Engine& engine, RecordingAudioDevice& audio, const Options& options, const InputScript* script,
                Steering* steering) {
  engine.setRecordWaits(true);
  engine.setScreen({options.screenshotWidth, options.screenshotHeight});
  SoundLog sounds(audio);
  std::unique_ptr<Screenshotter> shooter;
  auto screenshot = [&](const std::string& path) {
    // At the screen's size of the moment: a script may have resized it.
    const Screen screen = engine.screen();
    if (!shooter || shooter->width() != screen.width || shooter->height() != screen.height) {
      shooter = std::make_unique<Screenshotter>(screen.width, screen.height);
    }
    return shooter->capture(engine, path);
  };

  int64_t limit = options.frames.value_or(-1);
  if (limit < 0 && script && !steering) limit = script->lastFrame() + 1;
  if (limit < 0) limit = kSteeredFrameLimit;

  bool ok = true;
  Carry carry;
  for (int64_t frame = 0; frame < limit && !engine.quitRequested(); ++frame) {
    InputFrame now = std::move(carry.next);
    carry.next = {};
    std::vector<const InputScript::Command*> after;
    if (script) {
      for (const InputScript::Command* c : script->at(frame)) {
        using Kind = InputScript::Command::Kind;
        if (c->kind == Kind::Press) {
          if (!pressUiElement(engine, c->name)) {
            logProblem("input script line " + std::to_string(c->line) + ": no shown UI element '" + c->name + "' to press");
            ok = false;
          }
        } else if (c->kind == Kind::Screenshot || c->kind == Kind::Dump || c->kind == Kind::Quit) {
          after.push_back(c);
        } else {
          carry.apply(*c, now, engine);
        }
      }
    }
    if (steering) steering->steer(engine, options.dt);
    engine.frame(now, options.dt);
    sounds.collect(engine.scene());
    for (const InputScript::Command* c : after) {
      using Kind = InputScript::Command::Kind;
      if (c->kind == Kind::Screenshot) ok &= screenshot(c->name);
      else if (c->kind == Kind::Dump) ok &= writeText(c->name, stateDumpJson(engine, sounds.sounds()));
      else engine.quit();
    }
    engine.endFrame();
  }

  if (!options.screenshotPath.empty()) ok &= screenshot(options.screenshotPath);
  if (!options.dumpPath.empty()) ok &= writeText(options.dumpPath, stateDumpJson(engine, sounds.sounds()));
  if (engine.failed()) return 1;
  return ok ? 0 : 1;
}

}  // namespace bb
