// The interface pass of the older HUD: the score box, the pause button and
// the window of the paddle's pause state, and the completion bookkeeping.
#include <string>

#include "legacy/BACKUPGameHUD.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/imgui/ImguiContext.h"
#include "platform/store/SettingsStore.h"
#include "play/Player.h"
#include "progress/CompletionRecord.h"
#include "progress/PlayLevelFile.h"
#include "progress/ProgressKeys.h"

namespace bb {
namespace {

// The back, next and home buttons load this scene; back and next first store which level it should
// open.
constexpr int kMenuBuildIndex = 1;
// Waited after the click and before a scene change, a quit or the next ball.
constexpr int kSceneChangeWaitMs = 50;
// Levels past this one have no next-level button: the older screens knew 15.
constexpr int kLastLevelWithNext = 14;

}  // namespace

// Chooses at most one window, in a fixed order: pause, lost ball, game over, level complete. If
// two flags are up, the earlier one wins.
void BACKUPGameHUD::onInterface(ImguiContext& gui) {
  // The window callbacks receive only an id and draw through this pointer. It is cleared at the
  // end of the pass, so they must not be called outside one.
  _gui = &gui;
  // Has to come before the skin is fetched, or the sizes below would be set on another skin.
  gui.useSkin(customSkin);
  _skin = &gui.skin();
  if (playerScript) {
    // Copied once, so a button that clears a paddle flag does not change which window this pass is
    // drawing.
    _gamePaused = playerScript->isGamePaused();
    _gamePausedDeath = playerScript->isGamePausedDeath();
    _gamePausedLevelComplete = playerScript->isGamePausedLevelComplete();
    _gamePausedGameOver = playerScript->isGamePausedGameOver();
  }

  const int w = gui.screen().width;
  const int h = gui.screen().height;
  // Font sizes follow the width of the current pass: 1280 gives 28 for buttons, 23 for boxes and
  // 42 for the score.
  _skin->button().fontSize = w / 45;
  _skin->box().fontSize = w / 55;
  // The score style is the second custom style; a skin with fewer keeps its own look.
  if (_skin->customStyles().size() > 1) {
    ImguiStyle& score = _skin->customStyles()[1];
    score.font = monoFont;
    score.fontSize = w / 30;
    score.alignment = ImguiAlign::MiddleCenter;
    score.normal.textColor = {0, 0, 0, 1};
  }

  customContent.text = _playerScoreText;
  gui.box(scoreViewRect, customContent, "CustomBox");

  if (_gamePaused) {
    // Screenshot mode hides the window but stays in this branch, so the pause button is not drawn
    // either.
    if (!screenshotMode) gui.window(0, pauseWindowRect, [this](int id) { pauseWindow(id); });
  } else if (_gamePausedDeath) {
    // Repeated on every pass while the window is up, so freezing must bear being called again.
    freezeBonuses(true);
    setHudLives();
    gui.window(0, gamePausedDeathGameOverRect, [this](int id) { deathWindow(id); });
  } else if (_gamePausedGameOver) {
    freezeBonuses(true);
    setHudLives();
    gui.window(0, gamePausedDeathGameOverRect, [this](int id) { gameOverWindow(id); });
  } else if (_gamePausedLevelComplete) {
    freezeBonuses(true);
    // This branch runs on every pass, hence the guard. It comes before the window because the
    // window shows the medal and hi-score found here.
    if (!levelDoneRanOnce) recordCompletion();
    // Two thirds of the height, centred: at 720 the window starts at 120 and is 480 high, which
    // leaves room for a button row under the box.
    const float third = static_cast<float>(h / 3);
    const Rect window{static_cast<float>(w / 4), third * 0.5f, static_cast<float>(w / 2), third * 2};
    gui.window(0, window, [this](int id) { levelCompleteWindow(id); });
  } else {
    gui.setNavigable(false);  // in play the arrow keys steer; Escape pauses
    if (gui.button(mainPauseButtonRect, pauseButton)) pauseButtonPressed();
    // Put back so that only the in-play pause button is left out of navigation.
    gui.setNavigable(true);
  }
  _gui = nullptr;
}

// The pause button and the pause window's play button.
void BACKUPGameHUD::pauseButtonPressed() {
  // The P key gets here whatever window is up; without this test it would start a pause on top of
  // a lost ball, game over or completion.
  if (_gamePausedDeath || _gamePausedGameOver || _gamePausedLevelComplete) return;
  click();
  if (_gamePaused) {
    // The paddle's routine sets the time running again on its next step.
    playerScript->setGamePaused(false);
  } else {
    startPause();
  }
}

void BACKUPGameHUD::pauseWindow(int /*id*/) { pauseOrDeathWindow(false); }

void BACKUPGameHUD::deathWindow(int /*id*/) { pauseOrDeathWindow(true); }

// Both windows share this layout; only the title and the play button's action differ.
void BACKUPGameHUD::pauseOrDeathWindow(bool death) {
  ImguiContext& gui = *_gui;
  gui.box(buttonBox);
  const char* title = "GAME PAUSED";
  if (death) title = playerScript->getLives() == 1 ? "This is your last life!" : "Oh no, you lost a life!";
  gui.label(titleRect, title);

  const float b = _buttonWidth;
  const float cx = buttonBox.x + buttonBox.w / 2;
  const float by = buttonBox.y;
  // With a box from 10 to 630 and buttons of 122.5, the upper row starts at 75, 258.75 and 442.5,
  // half a button apart. The lower row starts at 75, 197.5, 320 and 442.5, edge to edge.
  const auto at = [&](float x, float y) { return Rect{x, y, b, b}; };
  if (gui.button(at(cx - 2 * b, by), backButton)) backToLevelInfo();
  if (gui.button(at(cx - b / 2, by), playButton)) {
    if (!death) {
      pauseButtonPressed();
    } else {
      click();
      services().app->blockingWait(kSceneChangeWaitMs);
      // The flag must go down as well as the freeze: if it stayed up, the next pass would show
      // this window and freeze the pickups again. The new ball starts at the paddle's current x.
      playerScript->setGamePausedDeath(false);
      playerScript->spawnBall(player->transform().position().x);
      freezeBonuses(false);
    }
  }
  if (gui.button(at(cx + b, by), restartButton)) restartLevel();
  if (gui.button(at(cx - 2 * b, by + b), homeButton)) goHome();
  if (gui.button(at(cx - b, by + b), musicOn ? musicUnmuted : musicMuted)) switchMusic();
  if (gui.button(at(cx, by + b), soundOn ? soundUnmuted : soundMuted)) switchSound();
  if (gui.button(at(cx + b, by + b), quitButton)) quitGame();
}

// Game over: no play, home or switches, and the music stays as it is.
void BACKUPGameHUD::gameOverWindow(int /*id*/) {
  ImguiContext& gui = *_gui;
  gui.box(buttonBox);
  gui.label(titleRect, "GAME OVER MAN, GAME OVER!");
  const float b = _buttonWidth;
  const float cx = buttonBox.x + buttonBox.w / 2;
  // Centres the single row in the box: 82 + 134 - 61.25 = 154.75 for a box at 82 that is 268 high.
  const float y = buttonBox.y + buttonBox.h / 2 - b / 2;
  if (gui.button({cx - 2 * b, y, b, b}, backButton)) backToLevelInfo();
  if (gui.button({cx - b / 2, y, b, b}, restartButton)) restartLevel();
  if (gui.button({cx + b, y, b, b}, quitButton)) quitGame();
}

void BACKUPGameHUD::levelCompleteWindow(int /*id*/) {
  ImguiContext& gui = *_gui;
  // The window is drawn pass after pass, so the flag keeps the sound to one playing.
  if (!hiScoreSoundPlayed) {
    playerScript->playPlink(kSoundHiScore);
    hiScoreSoundPlayed = true;
  }
  gui.label(titleRect, "LEVEL COMPLETE!");

  // Stands for "none" and for any medal name not matched below.
  Sprite* picture = noStars;
  std::string text = "Your effort wasn't enough for any stars.\n";
  if (_gotMedal == "gold") {
    picture = threeStars;
    text = "You got 3 out of 3 stars! Outstanding!\n";
  } else if (_gotMedal == "silver") {
    picture = twoStars;
    text = "You got 2 out of 3 stars, well done!\n";
  } else if (_gotMedal == "bronze") {
    picture = oneStar;
    text = "You got 1 out of 3 stars, not bad!\n";
  }
  text += _hiScore ? "You got a new HiScore! Sweet!" : "Didn't quite get a new HiScore.";
  ImguiStyle& box = _skin->box();
  box.alignment = ImguiAlign::UpperCenter;
  box.imagePosition = ImguiImagePosition::ImageAbove;
  gui.box(buttonBox, ImguiContent(text, picture));
  // The style belongs to the skin and is shared with other boxes, so the picture goes back to the
  // left of the text.
  box.imagePosition = ImguiImagePosition::ImageLeft;

  const int buildIndex = scene().buildIndex();
  const int level = levelOfBuildIndex(buildIndex);
  const float b = _buttonWidth;
  // The buttons sit below the box: with the box ending at 350 they reach 472.5, inside the
  // 480-high window.
  const float y = buttonBox.y + buttonBox.h;
  if (gui.button({buttonBox.x, y, b, b}, backButton)) leaveFor(buildIndex);
  if (gui.button({buttonBox.x + buttonBox.w / 2 - b / 2, y, b, b}, restartButton)) restartLevel();
  // The button call comes last, so it is not drawn at all for a level file or outside levels 1 to
  // 14. Level 14 still leads to 15, through the next build index.
  if (playedLevelFileName(scene()).empty() && level >= 1 && level <= kLastLevelWithNext &&
      gui.button({buttonBox.x + buttonBox.w - b, y, b, b}, nextLevelButton)) {
    leaveFor(buildIndex + 1);
  }
}

// Once per scene load: unlock the next level, count the finish, keep the
// hi-score and the medal, saving after each of the last three.
void BACKUPGameHUD::recordCompletion() {
  CompletedRun run;
  run.level = levelOfBuildIndex(scene().buildIndex());
  run.levelFile = playedLevelFileName(scene());
  run.score = playerScript ? playerScript->getScore() : 0;
  run.lives = playerScript ? playerScript->getLives() : 0;
  // A level outside the list keeps the run's default target instead of reading past the end.
  if (run.level >= 0 && run.level < kTargetEntries) run.target = levelGoldScoreLimits[static_cast<size_t>(run.level)];
  // A target set by the played level itself takes precedence over the list.
  if (const std::optional<int32_t> own = playedLevelTarget(scene())) run.target = *own;
  // Without a store nothing is recorded, and the window shows no medal and no new hi-score.
  if (SettingsStore* s = store()) {
    const CompletionRecord record = recordLegacyCompletion(*s, run);
    _hiScore = record.newHiScore;
    _gotMedal = std::string(record.gotMedal);
  }
  levelDoneRanOnce = true;
}

// The level-complete window's back and next buttons: the menu opens the
// information of the level whose build index is `loadLevel`.
void BACKUPGameHUD::leaveFor(int32_t loadLevel) {
  click();
  services().app->blockingWait(kSceneChangeWaitMs);
  // A true result ends the method here: no level number is stored and the menu is not loaded.
  if (leaveLevelFile(scene())) return;
  if (SettingsStore* s = store()) {
    // Stored and saved before the scene change, so that the menu finds it when it loads.
    s->setInt(kLoadLevelKey, loadLevel);
    s->save();
  }
  services().scenes->loadScene(kMenuBuildIndex);
}

void BACKUPGameHUD::backToLevelInfo() {
  click();
  services().app->blockingWait(kSceneChangeWaitMs);
  // Lets the pause routine end. The lost-ball and game-over windows use this button too; there the
  // flag is already down.
  playerScript->setGamePaused(false);
  if (leaveLevelFile(scene())) return;
  if (SettingsStore* s = store()) {
    s->setInt(kLoadLevelKey, scene().buildIndex());
    s->save();
  }
  services().scenes->loadScene(kMenuBuildIndex);
}

void BACKUPGameHUD::restartLevel() {
  click();
  services().app->blockingWait(kSceneChangeWaitMs);
  playerScript->setGamePaused(false);
  // The namespace is required: a plain restartLevel would find this method, which takes no scene.
  bb::restartLevel(scene());
}

// Unlike the back button, this stores no level number for the menu.
void BACKUPGameHUD::goHome() {
  click();
  services().app->blockingWait(kSceneChangeWaitMs);
  playerScript->setGamePaused(false);
  services().scenes->loadScene(kMenuBuildIndex);
}

void BACKUPGameHUD::switchMusic() {
  click();
  musicOn = !musicOn;
  // The choice is stored even when the level has no music source, so it still holds for later
  // levels.
  if (SettingsStore* s = store()) storeSwitch(*s, kMusicKey, musicOn);
  if (!gameMusic) return;
  if (musicOn) {
    gameMusic->play();
  } else {
    gameMusic->stop();
  }
}

// The click comes before the new value is stored: heard when sound goes
// off, not when it comes on.
void BACKUPGameHUD::switchSound() {
  // This field picks the button's face; isSoundOn answers from the stored value instead.
  soundOn = !soundOn;
  click();
  if (SettingsStore* s = store()) storeSwitch(*s, kSoundKey, soundOn);
}

// Has nothing to save, since the switches are stored as they are pressed and a completion when it
// is recorded.
void BACKUPGameHUD::quitGame() {
  click();
  services().app->blockingWait(kSceneChangeWaitMs);
  services().app->quit();
}

}  // namespace bb
