#pragma once
#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace bb {

// The SDL_mixer functions the sound output calls, as one table. The program
// does not link the library: it and the decoders it pulls in (a MIDI synth,
// MP3, FLAC, Opus, ...) take several milliseconds to map and relocate, which
// the first frame should not wait for, so the sound worker loads it when it
// opens the output. In the browser the library is linked in and the table
// holds the functions themselves.
#define BB_SDL_MIXER_FUNCTIONS(X)           \
  X(openAudio, Mix_OpenAudio)               \
  X(closeAudio, Mix_CloseAudio)             \
  X(allocateChannels, Mix_AllocateChannels) \
  X(loadWav, Mix_LoadWAV)                   \
  X(freeChunk, Mix_FreeChunk)               \
  X(playChannel, Mix_PlayChannel)           \
  X(playing, Mix_Playing)                   \
  X(volume, Mix_Volume)                     \
  X(pause, Mix_Pause)                       \
  X(resume, Mix_Resume)                     \
  X(haltChannel, Mix_HaltChannel)           \
  X(loadMusic, Mix_LoadMUS)                 \
  X(freeMusic, Mix_FreeMusic)               \
  X(playMusic, Mix_PlayMusic)               \
  X(playingMusic, Mix_PlayingMusic)         \
  X(volumeMusic, Mix_VolumeMusic)           \
  X(pauseMusic, Mix_PauseMusic)             \
  X(resumeMusic, Mix_ResumeMusic)           \
  X(haltMusic, Mix_HaltMusic)

struct SdlMixerFunctions {
// NOLINTNEXTLINE(bugprone-macro-parentheses): `field` names a member
#define BB_SDL_MIXER_FIELD(field, function) decltype(&::function) field = nullptr;
  BB_SDL_MIXER_FUNCTIONS(BB_SDL_MIXER_FIELD)
#undef BB_SDL_MIXER_FIELD
};

// Loads the shared library `library` and finds every function of the table
// in it; null, with `error` saying what failed, if it cannot. The library
// stays loaded for the rest of the process (the table and the chunks it
// made point into it). Any thread may call it; in the browser it cannot fail.
std::unique_ptr<const SdlMixerFunctions> loadSdlMixer(const char* library, std::string& error);

}  // namespace bb
