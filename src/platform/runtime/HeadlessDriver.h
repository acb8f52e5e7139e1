#pragma once
#include <string>

namespace bb {

class Engine;
class InputScript;
class RecordingAudioDevice;
class Steering;
struct Options;

// Runs the game without a window or sound device: a fixed frame time, the
// input script, the steering player (the game's autoplayer; may be null),
// and at the end the state dump and the screenshot. Returns the process exit
// code.
int runHeadless(Engine& engine, RecordingAudioDevice& audio, const Options& options, const InputScript* script,
                Steering* steering);

}  // namespace bb
