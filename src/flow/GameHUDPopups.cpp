/*
 * Opens and closes the pause, lost-ball, game-over and level-complete popups and carries out their
 * buttons. The first three share one canvas and differ in header, flags and whether the play
 * button works; completion has a canvas of its own. Opening a popup freezes the falling pickups,
 * and continueAfterDeath releases them. Buttons that leave for the menu pass on what it needs
 * through the settings store, saved before the scene is loaded. The completion popup's restart,
 * home, switch and quit buttons reuse the pause popup's handlers.
 */
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "flow/GameHUD.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Player.h"
#include "progress/CompletionRecord.h"
#include "progress/PlayLevelFile.h"
#include "progress/ProgressKeys.h"

namespace bb {
namespace {

constexpr int kMenuBuildIndex = 1;
constexpr int kFirstLevelBuildIndex = 2;
// Levels take consecutive build indices from 2 on, so the last is one above the level count: 10
// levels would use 2 to 11.
constexpr int kLastLevelBuildIndex = kLevelCount + 1;
constexpr int kSceneChangeWaitMs = 50;
constexpr float kQuietMusicVolume = 0.05f;
constexpr float kGameOverQuietSeconds = 6;
constexpr float kLevelCompleteQuietSeconds = 5;
constexpr int32_t kMaxLives = 5;

constexpr std::string_view kPausedHeader = "PAUSED";
constexpr std::string_view kGameOverHeader = "Game Over, man! Game Over!";
constexpr std::array<std::string_view, 10> kBallLostHeaders = {
    "Oh no! You're one ball poorer!",
    "Hey ho there one goes!",
    "Awwwww nutz!",
    "You almost had it!",
    "The next ball will be a lucky one!",
    "One ball less to waste!",
    "Oh no you lost a ball!",
    "Excuse me sir, have you seen my ball?",
    "Well, you can't win every time.",
    "Man oh man, there goes a ball.",
};

void setText(Text* text, std::string_view value) {
  if (text) text->setText(std::string(value));
}
void setShown(UiComponent* widget, bool shown) {
  if (widget) widget->setEnabled(shown);
}
void setActive(GameObject* object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

void GameHUD::pauseGame() {
  if (playerScript) playerScript->playPlink(kSoundButton);
  setText(popupHeaderText, kPausedHeader);
  // This flag is what anyPauseFlag lets onAfterFrame see, so a second key press goes to the play
  // button instead of pausing again.
  if (playerScript) playerScript->setGamePaused(true);
  freezeBonuses(true);
  setShown(gamePausedPopupCanvas, true);
  setActive(pauseButton, false);
  // The scale is held by the shared services and stays at 0 until something sets it back, so the
  // handlers that resume, restart or go to the menu from this popup first return it to 1.
  services().time.timeScale = 0;
}

// The roster has already taken the life and recentred the paddle; time runs
// on, with the falling pickups held where they are.
void GameHUD::playerDied() {
  setActive(pauseButton, false);
  // Drawn from the same generator that picks the music clip in onStart, so adding or dropping a
  // draw here shifts the results of later draws.
  const auto r = services().gameplayRandom.range(0, static_cast<int32_t>(kBallLostHeaders.size()));
  setText(popupHeaderText, kBallLostHeaders[static_cast<size_t>(r)]);
  // The death flag, not the ordinary pause flag, is what later tells continueAfterDeath to put a
  // new ball into play.
  if (playerScript) playerScript->setGamePausedDeath(true);
  freezeBonuses(true);
  updateLivesView();
  setShown(gamePausedPopupCanvas, true);
}

void GameHUD::gameOver() {
  if (gameMusic) gameMusic->setVolume(kQuietMusicVolume);
  // The method is named by a string, here and in levelComplete, so renaming restoreMusicVolume
  // means changing both calls as well.
  invoke("restoreMusicVolume", kGameOverQuietSeconds);
  setActive(pauseButton, false);
  freezeBonuses(true);
  setText(popupHeaderText, kGameOverHeader);
  updateLivesView();
  setShown(gamePausedPopupCanvas, true);
  if (playButton) playButton->setSprite(playButtonDisabled);
  // The popup is the one used for pausing, so its play button has to be switched off here: there
  // is no ball left to continue with.
  if (playButtonScript) playButtonScript->setInteractable(false);
}

// Resumes from an ordinary pause as well as from a lost ball. Only the death flag separates the
// two: with it up, a ball is spawned at the paddle's horizontal position and the flag is lowered;
// without it, play goes on with the balls already there.
void GameHUD::continueAfterDeath() {
  services().time.timeScale = 1;
  if (playerScript) playerScript->playPlink(kSoundButton);
  setActive(pauseButton, true);
  if (playerScript) playerScript->setGamePaused(false);
  freezeBonuses(false);
  setShown(gamePausedPopupCanvas, false);
  if (playerScript && playerScript->isGamePausedDeath()) {
    playerScript->spawnBall(playerScript->transform().position().x);
    playerScript->setGamePausedDeath(false);
  }
  setActive(pauseButton, true);
}

void GameHUD::pauseWindowBackButton() {
  services().time.timeScale = 1;
  if (services().app) services().app->blockingWait(kSceneChangeWaitMs);
  if (playerScript) {
    playerScript->setGamePaused(false);
    playerScript->setGamePausedDeath(false);
  }
  // A level file goes back where it was played from.
  if (leaveLevelFile(scene())) return;
  if (SettingsStore* store = services().store) {
    // Leaves the current build index under kLoadLevelKey for after the scene change. Previous and
    // Next write the same key with the index one lower or one higher.
    store->setInt(kLoadLevelKey, scene().buildIndex());
    store->save();
  }
  if (services().scenes) services().scenes->loadScene(kMenuBuildIndex);
}

void GameHUD::pauseWindowRestartButton() {
  services().time.timeScale = 1;
  if (playerScript) playerScript->playPlink(kSoundButton);
  if (services().app) services().app->blockingWait(kSceneChangeWaitMs);
  if (playerScript) {
    // Both flags are lowered because this popup may have been opened by a pause or by a lost ball.
    playerScript->setGamePaused(false);
    playerScript->setGamePausedDeath(false);
  }
  restartLevel(scene());
  setActive(pauseButton, true);
}

void GameHUD::pauseWindowHomeButton() {
  services().time.timeScale = 1;
  if (playerScript) playerScript->playPlink(kSoundButton);
  if (services().app) services().app->blockingWait(kSceneChangeWaitMs);
  if (playerScript) {
    playerScript->setGamePaused(false);
    playerScript->setGamePausedDeath(false);
  }
  // Unlike Back, this writes no level index and does not ask leaveLevelFile, so it goes to the
  // menu scene for a level file too.
  if (services().scenes) services().scenes->loadScene(kMenuBuildIndex);
}

// Turning sound on clicks (it is heard); turning it off does not.
void GameHUD::pauseWindowSoundButton() {
  soundOn = !soundOn;
  // Both popups have a face for this switch, and changing them together keeps them in agreement
  // whichever button was pressed.
  for (Image* face : {soundButton, soundButtonLevelCompleteImage}) {
    if (face) face->setSprite(soundOn ? soundOnButton : soundOffButton);
  }
  if (SettingsStore* store = services().store) storeSwitch(*store, kSoundKey, soundOn);
  if (soundOn && playerScript) playerScript->playPlink(kSoundButton);
}

void GameHUD::pauseWindowMusicButton() {
  if (playerScript) playerScript->playPlink(kSoundButton);
  musicOn = !musicOn;
  for (Image* face : {musicButton, musicButtonLevelCompleteImage}) {
    if (face) face->setSprite(musicOn ? musicOnButton : musicOffButton);
  }
  if (SettingsStore* store = services().store) storeSwitch(*store, kMusicKey, musicOn);
  // The switch is flipped, drawn and stored before this test, so the choice is kept even when the
  // HUD has no music source.
  if (!gameMusic) return;
  if (musicOn) {
    gameMusic->play();
  } else {
    gameMusic->stop();
  }
}

void GameHUD::pauseWindowQuitButton() {
  if (playerScript) playerScript->playPlink(kSoundButton);
  if (services().app) {
    services().app->blockingWait(kSceneChangeWaitMs);
    services().app->quit();
  }
}

// Gathers the run's figures, lets recordCompletion judge and store them, then fills the popup from
// the answer. The canvas is shown last, once its texts, stars and buttons are set.
void GameHUD::levelComplete() {
  setActive(pauseButton, false);
  if (gameHudAnimator) gameHudAnimator->setTrigger("takeFromView");
  freezeBonuses(true);

  const int buildIndex = scene().buildIndex();
  CompletedRun run;
  run.level = levelOfBuildIndex(buildIndex);
  run.levelFile = playedLevelFileName(scene());
  run.score = playerScript ? playerScript->getScore() : 0;
  run.lives = playerScript ? playerScript->getLives() : 0;
  // The level number is used directly as the index, since entry 0 is unused. A number outside the
  // table leaves the target at its default instead of reading past the end.
  if (run.level >= 0 && static_cast<size_t>(run.level) < levelGoldScoreLimits.size()) {
    run.target = levelGoldScoreLimits[static_cast<size_t>(run.level)];
  }
  // A target of the played level's own replaces the one from the table, so this must come after
  // the lookup and before the run is recorded.
  if (const std::optional<int32_t> own = playedLevelTarget(scene())) run.target = *own;
  CompletionRecord record;
  // Without a store nothing is recorded, and the popup is filled from a default record.
  if (SettingsStore* store = services().store) record = recordCompletion(*store, run);
  _hiScore = record.newHiScore;
  _gotMedal = std::string(record.gotMedal);
  const std::array<Sprite*, 4> starSprites = {stars0, stars1, stars2, stars3};
  // The clamp keeps the index inside the four sprites: a record of 5 stars would show stars3, and
  // a negative one stars0.
  if (starView) starView->setSprite(starSprites[static_cast<size_t>(std::clamp(record.stars, 0, 3))]);
  setText(levelStarsVerboseText, record.verdict);

  if (gameMusic) gameMusic->setVolume(kQuietMusicVolume);
  if (playerScript) playerScript->playPlink(kSoundHiScore);
  invoke("restoreMusicVolume", kLevelCompleteQuietSeconds);

  // A level file has no neighbours to step to.
  const bool fromFile = !run.levelFile.empty();
  // The ends of the level range lose the button that would step outside it: build index 2 has no
  // previous level, and the last index has no next one.
  if (fromFile || buildIndex == kFirstLevelBuildIndex) {
    if (previousLevelButtonLevelCompleteImage) previousLevelButtonLevelCompleteImage->setSprite(prevLevelOffSprite);
    if (levelCompletePreviousLevelButtonButton) levelCompletePreviousLevelButtonButton->setInteractable(false);
  }
  if (fromFile || buildIndex == kLastLevelBuildIndex) {
    if (nextLevelButtonLevelCompleteImage) nextLevelButtonLevelCompleteImage->setSprite(nextLevelOffSprite);
    if (levelCompleteNextLevelButtonButton) levelCompleteNextLevelButtonButton->setInteractable(false);
  }

  setText(levelCompleteText,
          fromFile ? playedLevelTitle(scene()) + " Completed!" : "Level " + std::to_string(run.level) + " Completed!");
  setText(levelFinishedTimesText, "You have finished this level " + std::to_string(record.finishTimes) + " time(s)");
  setText(levelTargetScoreText, std::to_string(run.target));
  setText(levelYourScoreText, std::to_string(run.score));
  setText(levelBallsLeftText, std::to_string(run.lives) + " / " + std::to_string(kMaxLives));
  setShown(levelNewHiScoreText, record.newHiScore);
  setShown(levelNextLevelUnlockedText, record.nextLevelUnlocked);
  setText(levelHiScoreScore, std::to_string(record.hiScore));
  setShown(levelCompleteCanvas, true);
}

void GameHUD::levelCompletePrevLevelButton() {
  if (SettingsStore* store = services().store) {
    // From build index 2 this would store 1, the menu's own index; levelComplete makes the button
    // non-interactable there.
    store->setInt(kLoadLevelKey, scene().buildIndex() - 1);
    store->save();
  }
  if (services().scenes) services().scenes->loadScene(kMenuBuildIndex);
}

void GameHUD::levelCompleteNextLevelButton() {
  if (SettingsStore* store = services().store) {
    // On the last level this would store an index beyond the level range, which the same disabling
    // in levelComplete guards against.
    store->setInt(kLoadLevelKey, scene().buildIndex() + 1);
    store->save();
  }
  if (services().scenes) services().scenes->loadScene(kMenuBuildIndex);
}

void GameHUD::levelCompleteLevelSelectionButton() {
  if (leaveLevelFile(scene())) return;
  if (SettingsStore* store = services().store) {
    store->setString(kInitialScreenKey, kLevelSelectScreen);
    // Removes a level index that an earlier Back, Previous or Next may have left, so that only the
    // request for the level selection screen remains.
    store->deleteKey(kLoadLevelKey);
    store->save();
  }
  if (services().scenes) services().scenes->loadScene(kMenuBuildIndex);
}

void GameHUD::levelCompleteRestartLevelButton() { pauseWindowRestartButton(); }
void GameHUD::levelCompleteHomeButton() { pauseWindowHomeButton(); }
void GameHUD::levelCompleteSoundOnOffButton() { pauseWindowSoundButton(); }
void GameHUD::levelCompleteMusicOnOffButton() { pauseWindowMusicButton(); }
void GameHUD::levelCompleteQuitButton() { pauseWindowQuitButton(); }

}  // namespace bb
