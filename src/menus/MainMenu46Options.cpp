// The options screen: the music and sound volumes, full screen, and a page
// on the controls. Each change takes effect at once and is saved at once,
// so leaving by Escape or by quitting loses nothing.
#include <algorithm>

#include "menus/MainMenu46.h"
#include "menus/PlayerSettings.h"
#include "platform/core/Services.h"
#include "progress/ProgressKeys.h"

namespace bb {

namespace {
constexpr char kBringToView[] = "BringToView";
constexpr char kTakeFromView[] = "TakeFromView";

std::string volumeText(int volume) { return std::to_string(volume) + "%"; }
}  // namespace

using menu_ui::fire;

void MainMenu46::readOptions() {
  _musicVolume = storedVolume(store(), kMusicVolumeKey);
  _soundVolume = storedVolume(store(), kSoundVolumeKey);
  applyVolumes();
  showOptions();
}

void MainMenu46::applyVolumes() {
  if (AudioDevice* audio = services().audio) bb::applyVolumes(*audio, _musicVolume, _soundVolume);
}

void MainMenu46::showOptions() {
  menu_ui::showText(musicVolumeText, volumeText(_musicVolume));
  menu_ui::showText(soundVolumeText, volumeText(_soundVolume));
  _shownFullscreen = services().app->fullscreen();
  menu_ui::showText(fullscreenText, _shownFullscreen ? "On" : "Off");
}

void MainMenu46::GoToOptionsWindow() {
  PlayMenuSelectSound();
  if (_currentScreen == MenuScreen::MainMenu) {
    fire(optionsWindowAnimator, kBringToView);
    fireTitleViews(kTakeFromView);
  }
  _currentScreen = MenuScreen::OptionsScreen;
}

void MainMenu46::stepVolume(int& volume, const char* key, int steps) {
  const int stepped = std::clamp(volume + steps * kVolumeStep, 0, kMaxVolume);
  if (stepped != volume) {
    volume = stepped;
    storeVolume(store(), key, volume);
    applyVolumes();
    showOptions();
  }
  // After the change, so the click is heard at the new sound volume.
  PlayMenuSelectSound();
}

void MainMenu46::MusicVolumeDown() { stepVolume(_musicVolume, kMusicVolumeKey, -1); }
void MainMenu46::MusicVolumeUp() { stepVolume(_musicVolume, kMusicVolumeKey, 1); }
void MainMenu46::SoundVolumeDown() { stepVolume(_soundVolume, kSoundVolumeKey, -1); }
void MainMenu46::SoundVolumeUp() { stepVolume(_soundVolume, kSoundVolumeKey, 1); }

void MainMenu46::ToggleFullscreen() {
  PlayMenuSelectSound();
  // The application remembers the choice; F11 goes the same way.
  services().app->setFullscreen(!services().app->fullscreen());
  showOptions();
}

void MainMenu46::followFullscreen() {
  if (services().app->fullscreen() != _shownFullscreen) showOptions();
}

}  // namespace bb
