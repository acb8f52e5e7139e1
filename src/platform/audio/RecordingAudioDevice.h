#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace bb {

struct Time;

// The audio device of headless runs: plays nothing and records what was
// asked of it, for the state dump and for tests. A voice counts as playing
// until its clip's length has passed in unscaled time (time spent paused
// does not count); looping voices play until stopped. Nothing ever waits.
class RecordingAudioDevice : public AudioDevice {
 public:
  enum class Kind { Play, OneShot, Stop };
  struct Event {
    int frame = 0;  // Time::frameCount when it happened
    Kind kind = Kind::Play;
    std::string clip;                     // clip name; for Stop, the clip of the main voice (or empty)
    std::string object;                   // the source's object name
    const AudioSource* source = nullptr;  // for matching only: may be gone later
    float volume = 0;                     // what the voice is heard at (source volume * scale * master)
  };

  explicit RecordingAudioDevice(const Time& time) : _time(&time) {}

  void play(AudioSource& source, AudioClip& clip, float volume, bool loop) override;
  void playOneShot(AudioSource& source, AudioClip& clip, float volume, float volumeScale) override;
  // Recorded only when the source had a voice still playing.
  void stop(AudioSource& source) override;
  void setVolume(AudioSource& source, float volume) override;
  bool isPlaying(const AudioSource& source) const override;
  void release(AudioSource& source) override;
  void setPaused(bool paused) override;
  bool paused() const override { return _paused; }
  void setMasterVolume(AudioKind kind, float volume) override;
  float masterVolume(AudioKind kind) const override { return _master[static_cast<size_t>(kind)]; }

  std::vector<Event> events() const { return _events; }
  void clearEvents() { _events.clear(); }

 private:
  struct Voice {
    const AudioSource* source;
    std::string clip;
    double length;
    double startedAt;  // on the playing clock
    bool loop;
    bool main;
    AudioKind kind;
    float scale;
    float sourceVolume;
  };
  float heard(const Voice& v) const { return v.sourceVolume * v.scale * masterVolume(v.kind); }
  double clock() const;  // unscaled time minus time spent paused
  bool sounding(const Voice& v) const;
  void dropFinished();
  Event event(Kind kind, const AudioSource& source, std::string clip, float volume) const;

  const Time* _time;
  std::vector<Voice> _voices;
  std::vector<Event> _events;
  std::array<float, 2> _master{1, 1};  // by AudioKind
  bool _paused = false;
  double _pausedAt = 0;
  double _pausedTotal = 0;
};

}  // namespace bb
