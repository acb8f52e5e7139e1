#pragma once
#include "platform/core/Component.h"

namespace bb {

class AudioClip;
class AudioDevice;

// Plays sounds from an object through services().audio.
//
// Configurable properties:
//   clip         AudioClip (name)  null   what play() plays
//   volume       float 0..1        1      source volume, also scales one-shots
//   loop         bool              false  the main voice repeats until stopped
//   playOnAwake  bool              true   play() whenever the object becomes active
//   mute         bool              false  silent, but still playing
//
// Deactivating the object stops its sounds; an inactive object does not
// start any. Changing clip or loop takes effect on the next play().
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // Plays the clip from the start, restarting it if it is playing.
  void play();
  // Plays `clip` once at volume() * volumeScale, overlapping whatever plays.
  void playOneShot(AudioClip* clip, float volumeScale = 1);
  void stop();
  // True while the main voice or any one-shot of this source is sounding.
  bool isPlaying() const;

  AudioClip* clip() const { return _clip; }
  void setClip(AudioClip* clip) { _clip = clip; }
  float volume() const { return _volume; }
  void setVolume(float volume);
  bool loop() const { return _loop; }
  void setLoop(bool loop) { _loop = loop; }
  bool playOnAwake() const { return _playOnAwake; }
  void setPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
  bool mute() const { return _mute; }
  void setMute(bool mute);

  void onEnable() override;
  void onDisable() override;

 private:
  AudioDevice* device() const;
  float heardVolume() const { return _mute ? 0.f : _volume; }

  AudioClip* _clip = nullptr;
  float _volume = 1;
  bool _loop = false;
  bool _playOnAwake = true;
  bool _mute = false;
  bool _usedDevice = false;  // the device may hold voices of this source
};

}  // namespace bb
