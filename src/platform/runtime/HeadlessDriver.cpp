/*
 * Runs frames until a limit or a quit request, then writes what the options ask for and turns the
 * outcome into an exit code. ScriptedApp does the work of each frame; the loop here only decides
 * how many there are. The screenshot function is passed to it and called again at the end, so both
 * share one cached Screenshotter.
 */
#include "platform/runtime/HeadlessDriver.h"

#include <memory>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/OutputFile.h"
#include "platform/input/InputFrame.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InputRecorder.h"
#include "platform/runtime/InputScript.h"
#include "platform/runtime/Options.h"
#include "platform/runtime/Screenshot.h"
#include "platform/runtime/ScriptedApp.h"
#include "platform/runtime/SoundLog.h"

namespace bb {
namespace {

// Without --frames, a steered run stops after this much game time.
constexpr int64_t kSteeredFrameLimit = 20 * 60 * 60;

}  // namespace

int runHeadless(Engine& engine, RecordingAudioDevice& audio, const Options& options, const InputScript* script,
                Steering* steering, InputRecorder* recorder) {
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
  ScriptedApp app(engine, {script, steering, recorder, &sounds, screenshot});

  int64_t limit = options.frames.value_or(-1);
  // A script whose last command is on frame 120 gives a limit of 121, so frames 0 to 120 run. With
  // steering, the script's end does not stop the run.
  if (limit < 0 && script && !steering) limit = script->lastFrame() + 1;
  if (limit < 0) limit = kSteeredFrameLimit;

  while (app.frameNumber() < limit && !app.quitRequested()) {
    app.frame({}, app.frameTime(options.dt));
    app.endFrame();
  }

  bool ok = app.ok();
  // With &= the right side is always evaluated, so a failed screenshot does not keep the dump or
  // the recording from being written.
  if (!options.screenshotPath.empty()) ok &= screenshot(options.screenshotPath);
  if (!options.dumpPath.empty()) ok &= writeOutputFile(options.dumpPath, app.dumpJson() + '\n');
  if (recorder) ok &= recorder->finish();
  if (engine.failed()) return 1;
  return ok ? 0 : 1;
}

}  // namespace bb
