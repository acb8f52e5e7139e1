#pragma once
#include "platform/audio/AudioClip.h"

namespace bb {

class AudioSource;

// The two kinds of sound a player sets a volume for. Music is any voice of a
// clip longer than kMusicClipSeconds; everything shorter is an effect.
enum class AudioKind { Music, Effects };
inline constexpr float kMusicClipSeconds = 10;
inline AudioKind audioKindOf(const AudioClip& clip) {
  return clip.length() > kMusicClipSeconds ? AudioKind::Music : AudioKind::Effects;
}

// What audio sources ask of the sound output. A source may have one main
// voice (play) and any number of one-shots at once. Volumes are 0..1; a
// voice's loudness is the source volume times the voice's own scale (1 for
// the main voice), times the master volume of its kind. Implementations: the SDL mixer for real runs, and
// RecordingAudioDevice for headless ones.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts the source's main voice from the beginning, replacing any main
  // voice it already has.
  virtual void play(AudioSource& source, AudioClip& clip, float volume, bool loop) = 0;
  // Starts an extra voice that plays the clip once alongside everything else.
  virtual void playOneShot(AudioSource& source, AudioClip& clip, float volume, float volumeScale) = 0;
  // Stops all the source's voices.
  virtual void stop(AudioSource& source) = 0;
  // Sets the source volume of all its voices that are still playing.
  virtual void setVolume(AudioSource& source, float volume) = 0;
  // Whether any of the source's voices is still sounding.
  virtual bool isPlaying(const AudioSource& source) const = 0;
  // The source is going away: drop its voices without recording a stop.
  virtual void release(AudioSource& source) = 0;
  // Pauses or resumes every voice (the application lost or regained focus).
  virtual void setPaused(bool paused) = 0;
  virtual bool paused() const = 0;
  // The player's volume for one kind of sound, 0..1 (clamped), applied at
  // once to the voices already sounding. Both start at 1.
  virtual void setMasterVolume(AudioKind kind, float volume) = 0;
  virtual float masterVolume(AudioKind kind) const = 0;
};

}  // namespace bb
