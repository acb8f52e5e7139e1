/*
 * Carries a level from creation to its won state and mirrors the play state in the widgets.
 * onCreate offers this object to FieldLinks and gives the popups and switches their first look;
 * onStart checks whether it still holds the session before it takes the census, fills the pools
 * and starts the music. During play, decreaseBlockCount lowers the census and the pickup allowance
 * with it, while onAfterFrame settles the census and reads the pause keys. Widget and player
 * pointers may be null, so they are tested before use.
 */
#include "flow/GameHUD.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Brick.h"
#include "play/FieldLinks.h"
#include "play/PlayTags.h"
#include "play/Player.h"
#include "progress/LevelCatalogue.h"
#include "progress/ProgressKeys.h"

namespace bb {
namespace {
constexpr size_t kScoreLimitEntries = kLevelCount + 1;  // entry N is level N; 0 is unused
constexpr int32_t kFullLives = 5;

void show(Image* image, const Sprite* sprite) {
  if (image) image->setSprite(sprite);
}
void setShown(UiComponent* widget, bool shown) {
  if (widget) widget->setEnabled(shown);
}
}  // namespace

void GameHUD::onCreate() {
  scene().system<FieldLinks>().offerHud(*this, *this, *this, _pickups);
  // Sized here with zeros, so the indexed writes in onStart have their entries; a HUD that does
  // not run the session keeps the zeros.
  levelGoldScoreLimits.assign(kScoreLimitEntries, 0);
  noOfBombsAtOnceAllowed = kStartingAllowance;
  _paddleSize = 0;
  gamePausedPopupCanvas = gamePausedPopup ? gamePausedPopup->getComponent<Canvas>() : nullptr;
  setShown(gamePausedPopupCanvas, false);
  show(playButton, playButtonEnabled);
  if (playButtonScript) playButtonScript->setInteractable(true);
  levelCompleteCanvas = levelCompletePopup ? levelCompletePopup->getComponent<Canvas>() : nullptr;
  setShown(levelCompleteCanvas, false);
  // Draws the faces on both popups from the stored switches. The soundOn and musicOn fields are
  // not touched until onStart, which a HUD without the session leaves early.
  showSwitchFaces(isSoundOn(), isMusicOn());
}

void GameHUD::showSwitchFaces(bool sound, bool music) {
  show(soundButton, sound ? soundOnButton : soundOffButton);
  show(soundButtonLevelCompleteImage, sound ? soundOnButton : soundOffButton);
  show(musicButton, music ? musicOnButton : musicOffButton);
  show(musicButtonLevelCompleteImage, music ? musicOnButton : musicOffButton);
}

// Also false when the scene has no FieldLinks. The answer is looked up afresh on each call, so a
// session that changes hands after onCreate is noticed.
bool GameHUD::runsSession() const {
  const FieldLinks* links = scene().findSystem<FieldLinks>();
  return links && links->session() == this;
}

void GameHUD::onStart() {
  if (touchControls) showTouchControls();
  // A HUD that took the session over sets it up by its own rules, pools included.
  if (!runsSession()) return;
  _hiScore = false;
  _gotMedal = "none";
  player = scene().findWithTag(kPlayerTag);
  playerScript = player ? player->getComponent<Player>() : nullptr;
  // The census must be taken before recomputeAllowance, which divides its count; otherwise the
  // allowance would come from an empty census.
  _census.take(scene());
  _pickups.fill(scene(), powerupsHardLimit, kBadgesPerPickup);
  recomputeAllowance();

  // A first run has neither switch: both are written as on.
  SettingsStore* store = services().store;
  if (store && store->hasKey(kSoundKey)) {
    soundOn = isSwitchOnInLevel(*store, kSoundKey);
    show(soundButton, soundOn ? soundOnButton : soundOffButton);
  } else {
    soundOn = true;
    if (store) storeSwitch(*store, kSoundKey, true);
    show(soundButton, soundOnButton);
    show(soundButtonLevelCompleteImage, soundOnButton);
  }

  gameMusic = gameObject().getComponent<AudioSource>();
  if (gameMusic) {
    if (!gameMusicClips.empty()) {
      const auto r = services().gameplayRandom.range(0, static_cast<int32_t>(gameMusicClips.size()));
      gameMusic->setClip(gameMusicClips[static_cast<size_t>(r)]);
    }
    // Remembered before the popups turn the music down, because restoreMusicVolume returns to this
    // value.
    musicVolume = gameMusic->volume();
  }

  if (store && store->hasKey(kMusicKey)) {
    musicOn = isSwitchOnInLevel(*store, kMusicKey);
    show(musicButton, musicOn ? musicOnButton : musicOffButton);
  } else {
    musicOn = true;
    if (store) storeSwitch(*store, kMusicKey, true);
    show(musicButton, musicOnButton);
    show(musicButtonLevelCompleteImage, musicOnButton);
  }
  if (musicOn && gameMusic) gameMusic->play();

  const LevelCatalogue& catalogue = levelCatalogue();
  for (int n = 1; n <= kLevelCount; ++n) {
    levelGoldScoreLimits[static_cast<size_t>(n)] = catalogue.levelGoldScoreLimits[static_cast<size_t>(n)];
  }
  updateScoreView();
  // The sprite's index is the number of lives, so showing five needs at least six sprites; with a
  // shorter list the image stays as it is.
  if (livesImage && livesSprites.size() > static_cast<size_t>(kFullLives)) {
    livesImage->setSprite(livesSprites[kFullLives]);
  }
  show(paddleBonusImage, paddleBonusDisabled);
  show(lightsOutBonusImage, lightsOutDisabled);
  setShown(paddleBonusTime, false);
  setShown(lightsOutBonusText, false);
}

void GameHUD::recomputeAllowance() {
  if (powerupsSoftLimit <= 0) {
    logProblem("GameHUD: powerupsSoftLimit must be at least 1; no pickups are allowed");
    noOfBombsAtOnceAllowed = 0;
    return;
  }
  // Whole-number division: with a soft limit of 12, 40 bricks allow 3 pickups and 11 allow none.
  // The test above keeps a zero limit from dividing and a negative one from giving a negative
  // allowance.
  noOfBombsAtOnceAllowed = _census.count() / powerupsSoftLimit;
}

void GameHUD::onAfterFrame() {
  if (!runsSession()) return;
  // Settling comes before the keys are read and does not depend on them, so the level can be
  // marked won in a frame without input.
  _census.settle();
  const Input* input = services().input;
  // Escape only opens the pause: with a pause flag already up this branch is skipped, and the
  // popup stays open.
  if (input && input->keyDown(Key::Escape) && playerScript && !playerScript->anyPauseFlag()) {
    playerScript->playPlink(kSoundButton);
    pauseGame();
  } else if (input && playerScript && (input->keyDown(Key::P) || input->keyDown(Key::PadStart))) {
    // P and a pad's Start pause, and on the popup press its play button,
    // which resumes (or continues after a lost ball) as a click would.
    if (!playerScript->anyPauseFlag()) {
      playerScript->playPlink(kSoundButton);
      pauseGame();
    } else if (playButtonScript) {
      playButtonScript->click();
    }
  }
}

void GameHUD::onApplicationPause(bool paused) {
  if (!runsSession()) return;
  // Coming back to the application does not resume play. The flag test also keeps pauseGame from
  // replacing the header of a lost-ball popup with the paused one.
  if (paused && playerScript && !playerScript->anyPauseFlag()) pauseGame();
}

// Asked before every sound: the store is read again only once it changed.
bool GameHUD::isSoundOn() const {
  const SettingsStore* store = services().store;
  return store && _soundSwitch.isOn(*store);
}

bool GameHUD::isMusicOn() const {
  const SettingsStore* store = services().store;
  return store && isSwitchOnInLevel(*store, kMusicKey);
}

void GameHUD::updateLivesView() {
  if (!livesImage || !playerScript) return;
  // Lives outside 0 to 5 take the nearest end, so 7 shows sprite 5. Clamping before the cast also
  // stops a negative number from turning into a huge index.
  const auto lives = static_cast<size_t>(std::clamp(playerScript->getLives(), 0, kFullLives));
  if (lives < livesSprites.size()) livesImage->setSprite(livesSprites[lives]);
}

void GameHUD::updateScoreView() {
  if (scoreText && playerScript) scoreText->setText(std::to_string(playerScript->getScore()));
}

void GameHUD::decreaseBlockCount(Vec3 /*position*/, Brick* brick) {
  _census.remove(brick);
  // Recomputed after the removal so that the allowance shrinks with the bricks: at a soft limit of
  // 10, going from 30 bricks to 29 lowers it from 3 to 2.
  recomputeAllowance();
}

// The sign picks the picture and the magnitude the text: -2 shows the decrease sprite with "2 /
// 3". A repeated size returns at once, so _paddleSize must match what is drawn; both start from
// the neutral state.
void GameHUD::paddleBonus(int32_t size) {
  if (size == _paddleSize) return;
  _paddleSize = size;
  if (size == 0) {
    show(paddleBonusImage, paddleBonusDisabled);
    setShown(paddleBonusTime, false);
    return;
  }
  show(paddleBonusImage, size > 0 ? paddleBonusIncrease : paddleBonusDecrease);
  if (paddleBonusTime) {
    paddleBonusTime->setEnabled(true);
    paddleBonusTime->setText(std::to_string(std::abs(size)) + " / " + std::to_string(kPaddleSizeSteps));
  }
}

void GameHUD::lightBonusOn() {
  show(lightsOutBonusImage, lightsOutEnabled);
  setShown(lightsOutBonusText, true);
}

void GameHUD::lightBonusOff() {
  show(lightsOutBonusImage, lightsOutDisabled);
  setShown(lightsOutBonusText, false);
}

void GameHUD::lightBonusTime(const std::string& text) {
  if (lightsOutBonusText) lightsOutBonusText->setText(text);
}

void GameHUD::showCountDown(int32_t seconds) {
  if (levelCountDownText) levelCountDownText->setText(std::to_string(seconds));
}

void GameHUD::hideCountDown() { setShown(levelCountDownCanvas, false); }

void GameHUD::restoreMusicVolume() {
  if (gameMusic) gameMusic->setVolume(musicVolume);
}

void GameHUD::showTouchControls() {
  // Set even when there is no canvas, since usesTouchControls answers from this flag alone.
  touchControls = true;
  if (touchControlsCanvas) touchControlsCanvas->setEnabled(true);
}

}  // namespace bb
