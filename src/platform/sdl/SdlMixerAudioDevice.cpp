/*
 * Sounds go from play or playOneShot straight to the mixer or, until the output is open, into a
 * queue that finishOpening empties. Main voices of long clips try the single music stream first;
 * the rest go through start, which picks a channel and records the owner there. Those records are
 * how later volume, stop and playing calls find a source's voices. Public calls hold the lock
 * around the private helpers, which take none themselves; the mutex is not recursive, so a helper
 * must not call a public method that locks.
 */
#include "platform/sdl/SdlMixerAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlMixerLibrary.h"
#include "platform/sdl/SdlSubsystems.h"

namespace bb {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;  // samples per mix: about 23 ms of latency

// A clip's samples as the mixer holds them. A clip that failed to load keeps
// a null chunk, so the problem is reported once rather than on every play.
class MixerClipData : public AudioClipData {
 public:
  MixerClipData(Mix_Chunk* chunk, decltype(&Mix_FreeChunk) free) : _chunk(chunk), _free(free) {}
  ~MixerClipData() override {
    if (_chunk) _free(_chunk);
  }
  MixerClipData(const MixerClipData&) = delete;
  MixerClipData& operator=(const MixerClipData&) = delete;
  Mix_Chunk* chunk() const { return _chunk; }

 private:
  Mix_Chunk* _chunk;
  // Kept beside the chunk so a clip can free its samples without reaching the device.
  decltype(&Mix_FreeChunk) _free;
};

Mix_Chunk* chunkFor(const SdlMixerFunctions& mix, AudioClip& clip) {
  // A clip with no data yet, or data of another type, gives null here and is loaded below.
  if (auto* data = dynamic_cast<MixerClipData*>(clip.data())) return data->chunk();
  Mix_Chunk* chunk = mix.loadWav(clip.path().c_str());
  if (!chunk) logProblem("Audio clip '" + clip.name() + "': cannot load " + clip.path() + ": " + Mix_GetError());
  clip.setData(std::make_unique<MixerClipData>(chunk, mix.freeChunk));
  return chunk;
}

bool openMixer(const SdlMixerFunctions& mix) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mix.openAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    // Undoes the subsystem start, so that the next attempt starts SDL audio afresh and can pick
    // another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// Out-of-range volumes are clamped, then scaled to the mixer's 0 to 128 and rounded: 0.3 gives
// 38.4, so 38, and 1.7 gives 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice(const char* library) : _library(library) {}

bool SdlMixerAudioDevice::ready() {
  if (_opened) return _open;
  if (!_triedOpening && !_held) {
    _triedOpening = true;
#ifdef __EMSCRIPTEN__
    // The page has one thread, and a browser's output opens at once (it
    // sounds from the first touch on).
    finishOpening(openDevice());
    return _open;
#else
    // The worker needs the lock to finish, and play holds it until its sound is queued, so the
    // sound that started the opening is in the queue before playQueued runs.
    _opener = std::thread([this] {
      std::unique_ptr<const SdlMixerFunctions> mixer = openDevice();
      std::lock_guard lock(_lock);
      finishOpening(std::move(mixer));
      SDL_TLSCleanup();  // SDL's per-thread data (its error text) of a thread it did not start
    });
#endif
  }
  return false;
}

std::unique_ptr<const SdlMixerFunctions> SdlMixerAudioDevice::openDevice() const {
  std::string error;
  std::unique_ptr<const SdlMixerFunctions> mixer = loadSdlMixer(_library, error);
  if (!mixer) {
    logProblem("Audio: cannot load the sound library (" + error + "); the game runs silently");
    return nullptr;
  }
  std::lock_guard starting(sdlSubsystemLock());
  if (openMixer(*mixer)) return mixer;
  logProblem(std::string("Audio: no sound output (") + SDL_GetError() + "); the game runs silently");
  // Read when audio next starts, so the second openMixer gets the dummy driver; the override
  // priority also beats a driver named in the environment.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (openMixer(*mixer)) return mixer;
  logProblem(std::string("Audio: even the silent output failed: ") + SDL_GetError());
  return nullptr;
}

void SdlMixerAudioDevice::finishOpening(std::unique_ptr<const SdlMixerFunctions> mixer) {
  _mix = std::move(mixer);
  _open = _mix != nullptr;
  // Set on failure too: later sounds are then dropped rather than queued for an output that will
  // not come.
  _opened = true;
  // Sized by what the mixer granted, so that an index into the records is also a mixer channel
  // number.
  if (_open) _channels.resize(static_cast<size_t>(_mix->allocateChannels(kInitialChannels)));
  playQueued();
}

void SdlMixerAudioDevice::holdOpening() {
  std::lock_guard lock(_lock);
  _held = true;
}

void SdlMixerAudioDevice::releaseOpening() {
  std::lock_guard lock(_lock);
  _held = false;
  // With nothing waiting, the opening is left to the first sound.
  if (!_queued.empty()) ready();
}

bool SdlMixerAudioDevice::ensureOpen() {
  {
    std::lock_guard lock(_lock);
    _held = false;
    if (ready()) return true;
    if (_opened) return false;
  }
  // The lock must be free by now: the worker takes it in finishOpening, so joining while holding
  // it would deadlock.
  if (_opener.joinable()) _opener.join();
  std::lock_guard lock(_lock);
  return _open;
}

bool SdlMixerAudioDevice::isOpen() const {
  std::lock_guard lock(_lock);
  return _open;
}

void SdlMixerAudioDevice::playQueued() {
  std::vector<Request> queued;
  // Empties the queue even when the output failed, so the lost sounds stop counting as playing.
  queued.swap(_queued);
  if (!_open) return;
  for (const Request& r : queued) {
    if (r.main) {
      playNow(*r.source, *r.clip, r.volume, r.loop);
    } else {
      start(*r.source, *r.clip, r.volume, r.scale, 0, false);
    }
  }
}

void SdlMixerAudioDevice::dropQueued(const AudioSource& source, bool mainOnly) {
  std::erase_if(_queued, [&](const Request& r) { return r.source == &source && (r.main || !mainOnly); });
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  // The worker uses this object's members, so it has to end before anything is torn down.
  if (_opener.joinable()) _opener.join();
  if (!_open) return;
  stopMusic();
  _mix->haltChannel(-1);
  _mix->closeAudio();
  // Balances the SDL_InitSubSystem of openMixer, after the mixer has closed its device.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlMixerAudioDevice::driverName() const {
  std::lock_guard lock(_lock);
  const char* name = _open ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

bool SdlMixerAudioDevice::streaming(const AudioSource& source) const {
  std::lock_guard lock(_lock);
  // Stays true after the music has run out, until it is stopped or another stream replaces it.
  return _musicSource == &source && _music;
}

int SdlMixerAudioDevice::start(AudioSource& source, AudioClip& clip, float volume, float scale, int loops, bool main) {
  Mix_Chunk* chunk = chunkFor(*_mix, clip);
  if (!chunk) return -1;

  auto freeChannel = [this] {
    for (size_t i = 0; i < _channels.size(); ++i) {
      if (!_mix->playing(static_cast<int>(i))) return static_cast<int>(i);
    }
    return -1;
  };
  int channel = freeChannel();
  if (channel < 0 && channelCount() < kMaxChannels) {
    const int before = channelCount();
    // Doubles the channels up to the limit, 32 to 64 to 128 to 256; sounds already playing keep
    // their channels.
    _channels.resize(static_cast<size_t>(_mix->allocateChannels(std::min(before * 2, kMaxChannels))));
    channel = freeChannel();
  }
  if (channel < 0) return -1;  // every channel busy: this sound is dropped

  // The volume is set before the sound starts so no sample plays at the
  // channel's previous volume; while paused it starts silent and paused.
  const AudioKind kind = audioKindOf(clip);
  _mix->volume(channel, _paused ? 0 : heard(kind, volume * scale));
  if (_mix->playChannel(channel, chunk, loops) < 0) {
    logProblem("Audio clip '" + clip.name() + "': cannot play: " + Mix_GetError());
    return -1;
  }
  if (_paused) {
    _mix->pause(channel);
    _mix->volume(channel, heard(kind, volume * scale));
  }
  // Replaces the record of whatever last used this channel, so the ended sound's source no longer
  // affects it.
  _channels[static_cast<size_t>(channel)] = {&source, main, kind, scale, volume};
  return channel;
}

bool SdlMixerAudioDevice::stream(AudioSource& source, AudioClip& clip, float volume, bool loop) {
  if (_music && _mix->playingMusic()) return false;  // another source's music has the stream
  // Nothing is streaming at this point; this frees music that ended by itself and is still held.
  stopMusic();
  Mix_Music* music = _mix->loadMusic(clip.path().c_str());
  if (!music) return false;  // the chunk path tries, and reports once
  // While the game is paused it starts silent and paused, as channels do.
  _mix->volumeMusic(_paused ? 0 : heard(AudioKind::Music, volume));
  if (_mix->playMusic(music, loop ? -1 : 0) != 0) {
    // The music is not yet in _music, so stopMusic would not free it.
    _mix->freeMusic(music);
    return false;
  }
  if (_paused) {
    _mix->pauseMusic();
    _mix->volumeMusic(heard(AudioKind::Music, volume));
  }
  _music = music;
  _musicSource = &source;
  _musicVolume = volume;
  return true;
}

void SdlMixerAudioDevice::stopMusic() {
  if (!_music) return;
  _mix->haltMusic();
  _mix->freeMusic(_music);
  _music = nullptr;
  _musicSource = nullptr;
}

void SdlMixerAudioDevice::halt(const AudioSource& source, bool mainOnly) {
  if (_musicSource == &source) stopMusic();
  for (size_t i = 0; i < _channels.size(); ++i) {
    Channel& c = _channels[i];
    if (c.source != &source || (mainOnly && !c.main)) continue;
    _mix->haltChannel(static_cast<int>(i));
    // Clears the owner, so later volume changes and queries for this source skip the channel.
    c = {};
  }
}

void SdlMixerAudioDevice::play(AudioSource& source, AudioClip& clip, float volume, bool loop) {
  std::lock_guard lock(_lock);
  if (ready()) {
    playNow(source, clip, volume, loop);
  } else if (!_opened) {
    // A source has one main voice, so a new play replaces the one waiting, as halt does once open;
    // waiting one-shots stay.
    dropQueued(source, true);
    _queued.push_back({&source, &clip, volume, 1, true, loop});
  }
}

void SdlMixerAudioDevice::playNow(AudioSource& source, AudioClip& clip, float volume, bool loop) {
  halt(source, true);
  // A clip of exactly kStreamSeconds does not stream. When streaming fails, the clip plays from a
  // chunk instead.
  if (clip.length() > kStreamSeconds && stream(source, clip, volume, loop)) return;
  start(source, clip, volume, 1, loop ? -1 : 0, true);
}

void SdlMixerAudioDevice::playOneShot(AudioSource& source, AudioClip& clip, float volume, float volumeScale) {
  std::lock_guard lock(_lock);
  if (ready()) {
    start(source, clip, volume, volumeScale, 0, false);
  } else if (!_opened) {
    // Volume and scale are stored apart, so a setVolume before the opening changes one and keeps
    // the other.
    _queued.push_back({&source, &clip, volume, volumeScale, false, false});
  }
}

void SdlMixerAudioDevice::stop(AudioSource& source) {
  std::lock_guard lock(_lock);
  dropQueued(source, false);
  halt(source, false);
}

// Afterwards no queue entry, channel record or music entry holds a pointer to the source.
void SdlMixerAudioDevice::release(AudioSource& source) {
  std::lock_guard lock(_lock);
  dropQueued(source, false);
  halt(source, false);
}

void SdlMixerAudioDevice::setVolume(AudioSource& source, float volume) {
  std::lock_guard lock(_lock);
  for (Request& r : _queued) {
    // Waiting sounds start at the newest volume, not the one they were asked for with.
    if (r.source == &source) r.volume = volume;
  }
  if (_musicSource == &source) _musicVolume = volume;
  for (Channel& c : _channels) {
    if (c.source == &source) c.volume = volume;
  }
  applyVolumes();
}

int SdlMixerAudioDevice::heard(AudioKind kind, float volume) const {
  // A volume of 0.5 under a master of 0.5 gives 0.25, which the mixer gets as 32 of 128.
  return mixerVolume(volume * _master[static_cast<size_t>(kind)]);
}

void SdlMixerAudioDevice::applyVolumes() {
  if (!_open) return;
  if (_music) _mix->volumeMusic(heard(AudioKind::Music, _musicVolume));
  for (size_t i = 0; i < _channels.size(); ++i) {
    const Channel& c = _channels[i];
    // Also reaches channels whose sound has ended, which does not matter, as start sets the volume
    // again before playing.
    if (c.source) _mix->volume(static_cast<int>(i), heard(c.kind, c.volume * c.scale));
  }
}

void SdlMixerAudioDevice::setMasterVolume(AudioKind kind, float volume) {
  std::lock_guard lock(_lock);
  _master[static_cast<size_t>(kind)] = std::clamp(volume, 0.f, 1.f);
  applyVolumes();
}

float SdlMixerAudioDevice::masterVolume(AudioKind kind) const {
  std::lock_guard lock(_lock);
  return _master[static_cast<size_t>(kind)];
}

bool SdlMixerAudioDevice::isPlaying(const AudioSource& source) const {
  std::lock_guard lock(_lock);
  for (const Request& r : _queued) {
    if (r.source == &source) return true;
  }
  if (_musicSource == &source && _music && _mix->playingMusic()) return true;
  for (size_t i = 0; i < _channels.size(); ++i) {
    // The record alone is not enough, since it outlives its sound.
    if (_channels[i].source == &source && _mix->playing(static_cast<int>(i))) return true;
  }
  return false;
}

void SdlMixerAudioDevice::setPaused(bool paused) {
  std::lock_guard lock(_lock);
  if (paused == _paused) return;
  // Remembered while the output is closed too, so queued sounds start paused when it opens.
  _paused = paused;
  if (!_open) return;
  if (paused) {
    // Channel -1 addresses all channels at once; the music stream is separate and needs its own
    // call.
    _mix->pause(-1);
    _mix->pauseMusic();
  } else {
    _mix->resume(-1);
    _mix->resumeMusic();
  }
}

}  // namespace bb
