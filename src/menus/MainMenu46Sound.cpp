// The select sound, the music and sound switches, and quitting.
#include "menus/MainMenu46.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Services.h"
#include "progress/ProgressKeys.h"

namespace bb {

namespace {
constexpr int kQuitWaitMs = 50;
}  // namespace

void MainMenu46::applySwitchLooks() {
  menu_ui::showSprite(musicButton, _musicOn ? musicEnabled : musicDisabled);
  menu_ui::showSprite(soundButton, _soundOn ? soundEnabled : soundDisabled);
}

void MainMenu46::PlayMenuSelectSound() {
  if (_soundOn && _audioSource && menuSelectSound) _audioSource->playOneShot(menuSelectSound);
}

void MainMenu46::SetMusic() {
  PlayMenuSelectSound();
  _musicOn = !_musicOn;
  if (menuMusicSource) {
    if (_musicOn)
      menuMusicSource->play();
    else
      menuMusicSource->stop();
  }
  applySwitchLooks();
  storeSwitch(store(), kMusicKey, _musicOn);
}

void MainMenu46::SetSound() {
  // The click is heard both ways: before switching off, after switching on.
  if (_soundOn) PlayMenuSelectSound();
  _soundOn = !_soundOn;
  applySwitchLooks();
  storeSwitch(store(), kSoundKey, _soundOn);
  if (_soundOn) PlayMenuSelectSound();
}

void MainMenu46::Quit() {
  PlayMenuSelectSound();
  services().app->blockingWait(kQuitWaitMs);
  services().app->quit();
}

}  // namespace bb
