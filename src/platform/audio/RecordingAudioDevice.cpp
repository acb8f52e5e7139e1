/*
 * Stands in for a sound output by keeping a list of voices and a log of events, with no samples
 * played. Whether a voice still sounds follows from its start, its clip's length and a clock that
 * halts during pauses. Finished voices stay listed until play, playOneShot or stop clears them
 * out, so isPlaying tests each voice itself.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bb {

// Paused at 10 and resumed at 15, _pausedTotal is 5, so at time 16 the clock reads 11. During the
// pause it stays at 10.
double RecordingAudioDevice::clock() const { return (_paused ? _pausedAt : _time->unscaledTime) - _pausedTotal; }

bool RecordingAudioDevice::sounding(const Voice& v) const { return v.loop || clock() - v.startedAt < v.length; }

void RecordingAudioDevice::dropFinished() {
  std::erase_if(_voices, [this](const Voice& v) { return !sounding(v); });
}

RecordingAudioDevice::Event RecordingAudioDevice::event(Kind kind, const AudioSource& source, std::string clip,
                                                        float volume) const {
  return {_time->frameCount, kind, std::move(clip), source.gameObject().name(), &source, volume};
}

void RecordingAudioDevice::play(AudioSource& source, AudioClip& clip, float volume, bool loop) {
  dropFinished();
  // Only the main voice is replaced, without a Stop event; the source's one-shots go on.
  std::erase_if(_voices, [&source](const Voice& v) { return v.source == &source && v.main; });
  _voices.push_back({&source, clip.name(), clip.length(), clock(), loop, true, audioKindOf(clip), 1, volume});
  _events.push_back(event(Kind::Play, source, clip.name(), heard(_voices.back())));
}

void RecordingAudioDevice::playOneShot(AudioSource& source, AudioClip& clip, float volume, float volumeScale) {
  dropFinished();
  _voices.push_back(
      {&source, clip.name(), clip.length(), clock(), false, false, audioKindOf(clip), volumeScale, volume});
  _events.push_back(event(Kind::OneShot, source, clip.name(), heard(_voices.back())));
}

void RecordingAudioDevice::stop(AudioSource& source) {
  // Finished voices go first, so stopping a source that has already fallen silent records nothing.
  dropFinished();
  std::string mainClip;
  float mainVolume = 0;
  bool had = false;
  for (const Voice& v : _voices) {
    if (v.source != &source) continue;
    had = true;
    if (v.main) {
      mainClip = v.clip;
      mainVolume = heard(v);
    }
  }
  if (!had) return;
  std::erase_if(_voices, [&source](const Voice& v) { return v.source == &source; });
  // When only one-shots were sounding, the event has an empty clip name and volume 0.
  _events.push_back(event(Kind::Stop, source, std::move(mainClip), mainVolume));
}

void RecordingAudioDevice::setVolume(AudioSource& source, float volume) {
  for (Voice& v : _voices) {
    if (v.source == &source) v.sourceVolume = volume;
  }
}

void RecordingAudioDevice::setMasterVolume(AudioKind kind, float volume) {
  _master[static_cast<size_t>(kind)] = std::clamp(volume, 0.f, 1.f);
}

bool RecordingAudioDevice::isPlaying(const AudioSource& source) const {
  return std::any_of(_voices.begin(), _voices.end(),
                     [&](const Voice& v) { return v.source == &source && sounding(v); });
}

void RecordingAudioDevice::release(AudioSource& source) {
  std::erase_if(_voices, [&source](const Voice& v) { return v.source == &source; });
}

void RecordingAudioDevice::setPaused(bool paused) {
  // A repeated pause must not move _pausedAt: paused at 10 and again at 12, the clock would jump
  // ahead by 2.
  if (paused == _paused) return;
  if (paused) {
    _pausedAt = _time->unscaledTime;
  } else {
    _pausedTotal += _time->unscaledTime - _pausedAt;
  }
  _paused = paused;
}

}  // namespace bb
