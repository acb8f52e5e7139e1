#pragma once
#include <string>

namespace bb {

class Engine;
class InputRecorder;
class InputScript;
class RecordingAudioDevice;
class Steering;
struct Options;

// Runs the game without a window or sound device: a fixed frame time (or
// the one a recording gives each frame), the input script, the steering
// player (the game's autoplayer; may be null), the recording (may be null),
// and at the end the state dump and the screenshot. Returns the process exit
// code.
int runHeadless(Engine& engine, RecordingAudioDevice& audio, const Options& options, const InputScript* script,
                Steering* steering, InputRecorder* recorder = nullptr);

}  // namespace bb
