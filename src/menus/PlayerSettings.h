#pragma once

namespace bb {

class AudioDevice;
class SettingsStore;

// Hands the stored music and sound volumes to the sound output, whose
// master volumes last for the whole run.
void applyStoredVolumes(const SettingsStore& store, AudioDevice& audio);
// The same for volumes already read (percentages).
void applyVolumes(AudioDevice& audio, int musicVolume, int soundVolume);

}  // namespace bb
