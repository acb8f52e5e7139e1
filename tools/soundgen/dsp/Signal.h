#pragma once

#include <cstddef>
#include <vector>

namespace bb::soundgen {

// Every file the game ships is 44.1 kHz; the synth works in float, which the
// Ogg Vorbis writer encodes as it is.
inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
  Mono left;
  Mono right;

  bool operator==(const Stereo&) const = default;
};

std::size_t samplesFor(double seconds);
double dbToGain(double db);
double gainToDb(double gain);

// Adds src * gain into dst starting at offset, growing dst when src runs past its end.
void mixInto(Mono& dst, const Mono& src, std::size_t offset, float gain = 1.0f);

float peakOf(const Mono& signal);
float peakOf(const Stereo& signal);
double rmsOf(const Mono& signal);
double meanOf(const Mono& signal);

// Raised-cosine fades so that a sound starts and ends at exactly zero.
void fadeEdges(Mono& signal, double fadeInSeconds, double fadeOutSeconds);

// Scales so that the loudest sample sits at peakDb (dBFS). Silence stays silent.
void normalisePeak(Mono& signal, double peakDb);
void normalisePeak(Stereo& signal, double peakDb);

}  // namespace bb::soundgen
