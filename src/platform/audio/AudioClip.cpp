#include "platform/audio/AudioClip.h"

#include "platform/audio/WavInfo.h"
#include "platform/core/Log.h"

namespace bb {

std::unique_ptr<AudioClip> AudioClip::fromWavFile(std::string name, std::string path) {
  std::string error;
  const std::optional<WavInfo> info = readWavInfo(path, &error);
  if (!info) {
    logProblem("Audio clip '" + name + "': " + error);
    return nullptr;
  }
  return std::make_unique<AudioClip>(std::move(name), std::move(path), info->lengthSeconds);
}

}  // namespace bb
