/*
 * Wraps each engine frame in the work of a scripted run. frame() merges carried, window and
 * scripted input into one InputFrame, lets the steering act, records the result, runs the engine
 * and then carries out the script's screenshot, dump and quit commands. Everything is keyed by
 * _frame, which endFrame() advances, so frameTime() and frame() have to be called before
 * endFrame() to see the same commands. The remaining methods pass straight through to the engine.
 */
#include "platform/runtime/ScriptedApp.h"

#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InputRecorder.h"
#include "platform/runtime/InputScript.h"
#include "platform/runtime/SoundLog.h"
#include "platform/runtime/StateDump.h"
#include "platform/runtime/Steering.h"
#include "platform/runtime/UiAccess.h"

namespace bb {
namespace {

using Kind = InputScript::Command::Kind;

// A command's input for this frame, and what it leaves for the next.
void apply(const InputScript::Command& c, InputFrame& now, InputFrame& next, Engine& engine) {
  switch (c.kind) {
    case Kind::Key:
      now.keys.push_back({c.key, c.down});
      // The release waits for the next frame, so a tap is down for one whole frame instead of
      // going down and up within the same one.
      if (c.tap) next.keys.push_back({c.key, false});
      break;
    case Kind::Mouse:
      now.mousePosition = c.position;
      // A move only sets the position. Of the other actions, "down" is a press and anything else a
      // release.
      if (c.mouseAction != "move") now.mouseButtons.push_back({c.button, c.mouseAction == "down", c.position});
      if (c.tap) next.mouseButtons.push_back({c.button, false, c.position});
      break;
    case Kind::Touch:
      now.touch(c.finger, c.touchKind, c.position);
      break;
    case Kind::Type:
      now.text += c.name;
      break;
    case Kind::Focus:
      now.window.push_back(c.focusLost ? InputFrame::WindowEvent::FocusLost : InputFrame::WindowEvent::FocusGained);
      break;
    case Kind::Resize: {
      const InputFrame::Size size{static_cast<int>(c.width), static_cast<int>(c.height)};
      // The engine gets the size at once, so that frame() can read it back for the recorder before
      // the engine's frame runs. Fractions are cut: 800.9 becomes 800.
      engine.setScreen({size.width, size.height});
      now.window.push_back(InputFrame::WindowEvent::Resized);
      now.resizedTo = size;
      break;
    }
    case Kind::Axis:
      engine.input().setAxisOverride(c.name, c.value);
      break;
    case Kind::AxisOff:
      engine.input().clearAxisOverride(c.name);
      break;
    // Frame times are read by frameTime(), while presses, screenshots, dumps and quits are handled
    // in frame() itself.
    default:
      break;
  }
}

bool writeText(const std::string& path, const std::string& text) { return writeOutputFile(path, text + '\n'); }

}  // namespace

ScriptedApp::ScriptedApp(Engine& engine, Parts parts)
    : _engine(&engine), _parts(std::move(parts)), _screen(engine.screen()) {}

float ScriptedApp::frameTime(float fallback) const {
  if (!_parts.script) return fallback;
  // The first frame time listed for the frame wins.
  for (const InputScript::Command* c : _parts.script->at(_frame)) {
    if (c->kind == Kind::FrameTime) return c->value;
  }
  return fallback;
}

void ScriptedApp::frame(const InputFrame& input, float realDelta) {
  // Takes the releases left by the last frame's taps and empties _carry, so they are delivered
  // once and this frame's taps can fill it again.
  InputFrame now = std::exchange(_carry, {});
  // The window's own events come first, as they happened before the frame.
  now.keys.insert(now.keys.begin(), input.keys.begin(), input.keys.end());
  now.mouseButtons.insert(now.mouseButtons.begin(), input.mouseButtons.begin(), input.mouseButtons.end());
  // The script's commands are applied further down, so a scripted mouse position or size replaces
  // the window's for this frame.
  if (input.mousePosition) now.mousePosition = input.mousePosition;
  now.touches.insert(now.touches.begin(), input.touches.begin(), input.touches.end());
  now.gamepadConnected = input.gamepadConnected;
  now.gamepadLeftX = input.gamepadLeftX;
  now.gamepadLeftY = input.gamepadLeftY;
  now.touchScreen = input.touchScreen;
  now.window.insert(now.window.begin(), input.window.begin(), input.window.end());
  if (input.resizedTo) now.resizedTo = input.resizedTo;

  if (_parts.script) {
    for (const InputScript::Command* c : _parts.script->at(_frame)) {
      if (c->kind == Kind::Press) {
        // A press acts on the UI right here, before the engine's frame, and does not travel in the
        // InputFrame. Only one that worked is recorded; a failed one marks the run as not ok, but
        // the run goes on.
        if (pressUiElement(*_engine, c->name)) {
          if (_parts.recorder) _parts.recorder->press(_frame, c->name);
        } else {
          logProblem("input script line " + std::to_string(c->line) + ": no shown UI element '" + c->name +
                     "' to press");
          _ok = false;
        }
      } else if (c->kind == Kind::Resize) {
        apply(*c, now, _carry, *_engine);
        if (_parts.recorder) _parts.recorder->resize(_frame, _engine->screen());
        // Remembered so that a later setScreen() with this same size does not record the resize
        // again.
        _screen = _engine->screen();
      } else {
        apply(*c, now, _carry, *_engine);
      }
    }
  }
  if (_parts.steering) _parts.steering->steer(*_engine, realDelta);
  // Recorded after script and steering have acted, and before the engine runs the frame.
  if (_parts.recorder) _parts.recorder->frame(_frame, realDelta, now, _engine->input());
  _engine->frame(now, realDelta);
  if (_parts.sounds) _parts.sounds->collect(_engine->scene());

  if (!_parts.script) return;
  // The second pass comes after the engine's frame and the sound collection, so a dump shows this
  // frame's outcome and its sounds.
  for (const InputScript::Command* c : _parts.script->at(_frame)) {
    if (c->kind == Kind::Screenshot) {
      // A missing screenshot function counts as a failure. With &= a later success cannot clear an
      // earlier failure, and the output is still attempted after one.
      _ok &= _parts.screenshot && _parts.screenshot(c->name);
    } else if (c->kind == Kind::Dump) {
      _ok &= writeText(c->name, dumpJson());
    } else if (c->kind == Kind::Quit) {
      if (_parts.recorder) _parts.recorder->quit(_frame);
      _engine->quit();
    }
  }
}

std::string ScriptedApp::dumpJson() {
  // Gives both branches a const list to refer to, so no sounds are copied.
  static const std::vector<PlayedSound> kNone;
  return stateDumpJson(*_engine, _parts.sounds ? _parts.sounds->sounds() : kNone);
}

void ScriptedApp::draw(RenderBackend& backend) { _engine->draw(backend); }

void ScriptedApp::endFrame() {
  _engine->endFrame();
  ++_frame;
}

void ScriptedApp::setScreen(Screen screen) {
  // A window resized (or turned) between frames, or one whose screen draws
  // more pixels than the size it was opened at (high DPI): the recording
  // says so, as its replay starts at that size.
  if (_parts.recorder && (screen.width != _screen.width || screen.height != _screen.height)) {
    // If the last size was 800x600, another 800x600 records nothing, while 1600x1200 records a
    // resize for the coming frame.
    _parts.recorder->resize(_frame, screen);
  }
  _screen = screen;
  _engine->setScreen(screen);
}

bool ScriptedApp::quitRequested() const { return _engine->quitRequested(); }
bool ScriptedApp::failed() const { return _engine->failed(); }
uint64_t ScriptedApp::scenesOpened() const { return _engine->scenesOpened(); }
bool ScriptedApp::fullscreen() const { return _engine->fullscreen(); }
void ScriptedApp::setFullscreen(bool on) { _engine->setFullscreen(on); }
void ScriptedApp::followFullscreen(bool on) { _engine->followFullscreen(on); }

void ScriptedApp::deferWaits() { _engine->deferWaits(); }

int ScriptedApp::takeDeferredWait() { return _engine->takeDeferredWait(); }

}  // namespace bb
