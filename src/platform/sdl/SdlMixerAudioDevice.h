#pragma once
#include <array>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"

typedef struct _Mix_Music Mix_Music;

namespace bb {

struct SdlMixerFunctions;

// The sound output of real runs, over SDL_mixer. Each clip's samples are
// loaded into a chunk on first play and kept with the clip. Voices take
// mixer channels, which are added as needed. Music is a source playing a
// long clip: its main voice streams from the file through the mixer's one
// music stream rather than sitting decoded in memory (a minute of stereo is
// 10 MB); a second long clip at the same time loads as a chunk. When no
// sound card can be opened, SDL's dummy driver is used instead, so the game
// runs silently rather than failing.
//
// Opening the sound output can take a tenth of a second, so it happens on a
// worker thread, started by the first sound; that thread also loads
// SDL_mixer itself, which the program does not link (when it cannot, the
// game runs silently, as without a sound card). Sounds asked for meanwhile wait
// in a queue (and count as playing) and start, in order, once it is open.
// Every call holds the device's lock, as the worker plays the queue.
class SdlMixerAudioDevice : public AudioDevice {
 public:
  static constexpr int kInitialChannels = 32;
  static constexpr int kMaxChannels = 256;
  // Main voices of clips longer than this stream; those clips are music.
  static constexpr float kStreamSeconds = kMusicClipSeconds;

  // SDL_mixer as its package installs it.
  static constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

  // `library` is the shared library loaded for the mixer.
  explicit SdlMixerAudioDevice(const char* library = kLibrary);
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  // Holds the opening back until releaseOpening(): sounds asked for
  // meanwhile wait in the queue. The window holds it while its first frame
  // is made, which loading the mixer beside would slow down.
  void holdOpening();
  void releaseOpening();
  // Opens the output if that has not begun (held or not), and waits until
  // it is open.
  // False when not even the dummy driver would open: nothing sounds.
  bool ensureOpen();
  bool isOpen() const;
  // The SDL audio driver in use ("pulseaudio", "dummy", ...), empty if closed.
  const char* driverName() const;
  int channelCount() const { return static_cast<int>(_channels.size()); }
  // Whether the source's main voice is the music stream.
  bool streaming(const AudioSource& source) const;

  void play(AudioSource& source, AudioClip& clip, float volume, bool loop) override;
  void playOneShot(AudioSource& source, AudioClip& clip, float volume, float volumeScale) override;
  void stop(AudioSource& source) override;
  void setVolume(AudioSource& source, float volume) override;
  bool isPlaying(const AudioSource& source) const override;
  void release(AudioSource& source) override;
  void setPaused(bool paused) override;
  bool paused() const override { return _paused; }
  void setMasterVolume(AudioKind kind, float volume) override;
  float masterVolume(AudioKind kind) const override;

 private:
  // Who started what on each mixer channel. An entry stays after the sound
  // ends; the channel's playing state says whether it still sounds.
  struct Channel {
    const AudioSource* source = nullptr;
    bool main = false;
    AudioKind kind = AudioKind::Effects;
    float scale = 1;
    float volume = 1;  // the source's
  };
  // A sound asked for before the output was open.
  struct Request {
    AudioSource* source;
    AudioClip* clip;
    float volume;
    float scale;
    bool main;
    bool loop;
  };
  // With the lock held: false (and the request queued) until the output is
  // open; starts the worker on the first call not held back.
  bool ready();
  // Loads the mixer and opens the output (or the silent one); the worker's
  // part, without the lock. Null when nothing would open.
  std::unique_ptr<const SdlMixerFunctions> openDevice() const;
  // With the lock held: takes the outcome and plays what was queued.
  void finishOpening(std::unique_ptr<const SdlMixerFunctions> mixer);
  void playQueued();
  void dropQueued(const AudioSource& source, bool mainOnly);
  void playNow(AudioSource& source, AudioClip& clip, float volume, bool loop);
  int start(AudioSource& source, AudioClip& clip, float volume, float scale, int loops, bool main);
  bool stream(AudioSource& source, AudioClip& clip, float volume, bool loop);
  void stopMusic();
  void halt(const AudioSource& source, bool mainOnly);
  // What the mixer is told: source volume * scale * the kind's master volume.
  int heard(AudioKind kind, float volume) const;
  void applyVolumes();

  const char* _library;
  std::unique_ptr<const SdlMixerFunctions> _mix;  // once open
  mutable std::mutex _lock;
  std::thread _opener;
  std::vector<Request> _queued;
  bool _opened = false;  // the worker is done, open or not
  bool _open = false;
  bool _triedOpening = false;
  bool _held = false;
  bool _paused = false;
  std::vector<Channel> _channels;
  Mix_Music* _music = nullptr;  // kept until the next stream starts, or stopped
  const AudioSource* _musicSource = nullptr;
  float _musicVolume = 1;              // the streaming source's volume
  std::array<float, 2> _master{1, 1};  // by AudioKind
};

}  // namespace bb
