/*
 * Makes clips from sound files by reading only their length; a file the decoder rejects is logged
 * with the reason and gives null.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/ClipInfo.h"
#include "platform/core/Log.h"

namespace bb {

std::unique_ptr<AudioClip> AudioClip::fromFile(std::string name, std::string path) {
  std::string error;
  const std::optional<ClipInfo> info = readClipInfo(path, &error);
  if (!info) {
    logProblem("Audio clip '" + name + "': " + error);
    return nullptr;
  }
  return std::make_unique<AudioClip>(std::move(name), std::move(path), info->lengthSeconds);
}

}  // namespace bb
