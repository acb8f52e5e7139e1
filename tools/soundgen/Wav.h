#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {

// Converts float samples in [-1, 1] to 16-bit PCM, rounding to nearest and
// clamping anything outside the range.
std::int16_t toPcm16(float sample);

// Builds a canonical 44-byte-header PCM WAV file; channels are interleaved
// and must all have the same length.
std::vector<std::uint8_t> encodeWav(const std::vector<const Mono*>& channels, int sampleRate);

// Writes a mono or stereo file. Throws std::runtime_error if it cannot.
void writeWav(const std::filesystem::path& path, const Mono& signal);
void writeWav(const std::filesystem::path& path, const Stereo& signal);

}  // namespace bb::soundgen
