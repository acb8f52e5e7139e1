#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "soundgen/dsp/Signal.h"

namespace bb::soundgen {

// Vorbis quality (0 to 1): the tunes are long and sit under the effects, so
// they take the smaller setting; the effects are short and bright.
inline constexpr float kMusicQuality = 0.3f;
inline constexpr float kEffectQuality = 0.5f;

// Encodes float samples in [-1, 1] as an Ogg Vorbis stream. Channels must all
// have the same length; the stream decodes to exactly that many samples. The
// bytes depend only on the samples (the stream serial number is fixed).
std::vector<std::uint8_t> encodeOgg(const std::vector<const Mono*>& channels, int sampleRate, float quality);

// Writes a mono effect or a stereo tune. Throws std::runtime_error if it cannot.
void writeOgg(const std::filesystem::path& path, const Mono& signal);
void writeOgg(const std::filesystem::path& path, const Stereo& signal);

}  // namespace bb::soundgen
