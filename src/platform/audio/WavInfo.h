#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace bb {

// What a WAV file's header says about its samples, read without decoding
// them, so headless runs know how long every clip lasts.
struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint64_t frames = 0;  // samples per channel
  float lengthSeconds = 0;
};

// Null when the file cannot be read or is not a WAV file; `error` (when
// given) then says why.
std::optional<WavInfo> readWavInfo(const std::string& path, std::string* error = nullptr);

}  // namespace bb
