#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/StateDump.h"

namespace bb {

class AudioSource;
class RecordingAudioDevice;
class Scene;

// Turns the recording device's events into the dump's sound list, naming
// each sound by the behaviour field that holds its audio source. Sources are
// matched while their scene is loaded, so collect() runs after every frame.
class SoundLog {
 public:
  explicit SoundLog(RecordingAudioDevice& device) : _device(&device) {}
  void collect(Scene* scene);
  const std::vector<PlayedSound>& sounds() const { return _sounds; }

 private:
  void indexSources(Scene& scene);

  RecordingAudioDevice* _device;
  const Scene* _indexed = nullptr;
  std::map<const AudioSource*, std::string> _fieldOf;
  std::vector<PlayedSound> _sounds;
};

}  // namespace bb
