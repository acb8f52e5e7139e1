#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace bb {

// What the decoder says about a sound file, read from its headers and its
// last page without decoding the samples, so headless runs (no sound device)
// know how long every clip lasts.
struct ClipInfo {
  int channels = 0;
  int sampleRate = 0;
  uint64_t frames = 0;  // samples per channel
  float lengthSeconds = 0;
};

// Sound files are Ogg Vorbis. Null when the file cannot be read or is not
// one; `error` (when given) then says why.
std::optional<ClipInfo> readClipInfo(const std::string& path, std::string* error = nullptr);

}  // namespace bb
