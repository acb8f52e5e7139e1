/*
 * Turns the player's volume percentages into the audio device's master volumes. The division is
 * done in floats, because whole numbers would give 0 for everything below full volume.
 */
#include "menus/PlayerSettings.h"

#include "platform/audio/AudioDevice.h"
#include "progress/ProgressKeys.h"

namespace bb {

void applyStoredVolumes(const SettingsStore& store, AudioDevice& audio) {
  applyVolumes(audio, storedVolume(store, kMusicVolumeKey), storedVolume(store, kSoundVolumeKey));
}

void applyVolumes(AudioDevice& audio, int musicVolume, int soundVolume) {
  constexpr float kFull = kMaxVolume;
  audio.setMasterVolume(AudioKind::Music, static_cast<float>(musicVolume) / kFull);
  audio.setMasterVolume(AudioKind::Effects, static_cast<float>(soundVolume) / kFull);
}

}  // namespace bb
