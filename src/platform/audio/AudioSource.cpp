/*
 * Passes an object's sound requests to services().audio, looked up anew on each call, so without a
 * device they do nothing. play and playOneShot set _usedDevice, which is never cleared; until then
 * the other calls and the destructor leave the device alone. The volume sent is heardVolume(),
 * which is 0 while muted.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"

namespace bb {

AudioSource::~AudioSource() {
  // Voices still sounding must not outlive their source.
  if (_usedDevice) {
    if (AudioDevice* d = device()) d->release(*this);
  }
}

AudioDevice* AudioSource::device() const { return services().audio; }

void AudioSource::play() {
  if (!_clip || !gameObject().activeInHierarchy()) return;
  AudioDevice* d = device();
  if (!d) return;
  _usedDevice = true;
  d->play(*this, *_clip, heardVolume(), _loop);
}

void AudioSource::playOneShot(AudioClip* clip, float volumeScale) {
  // Checked before the object's active state, so a missing clip is reported even from an inactive
  // object.
  if (!clip) {
    logProblem("AudioSource on '" + gameObject().name() + "': playOneShot without a clip");
    return;
  }
  if (!gameObject().activeInHierarchy()) return;
  AudioDevice* d = device();
  if (!d) return;
  _usedDevice = true;
  d->playOneShot(*this, *clip, heardVolume(), volumeScale);
}

void AudioSource::stop() {
  if (!_usedDevice) return;
  if (AudioDevice* d = device()) d->stop(*this);
}

bool AudioSource::isPlaying() const {
  if (!_usedDevice) return false;
  AudioDevice* d = device();
  return d && d->isPlaying(*this);
}

void AudioSource::setVolume(float volume) {
  _volume = std::clamp(volume, 0.f, 1.f);
  if (!_usedDevice) return;
  if (AudioDevice* d = device()) d->setVolume(*this, heardVolume());
}

// Sends volume 0 instead of stopping the voices; _volume is untouched, so unmuting sends the old
// value again.
void AudioSource::setMute(bool mute) {
  _mute = mute;
  if (!_usedDevice) return;
  if (AudioDevice* d = device()) d->setVolume(*this, heardVolume());
}

void AudioSource::onEnable() {
  if (_playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace bb
