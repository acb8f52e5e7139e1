#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/imgui/ImguiBehaviour.h"
#include "platform/imgui/ImguiStyle.h"
#include "platform/render/RenderTypes.h"
#include "play/LevelSession.h"

namespace bb {

class AudioSource;
class BallBonus;
class Bomb;
class Brick;
class FieldLinks;
class GameHUD;
class ImguiSkin;
class PickupPools;
class Player;
class Powerup;
class SettingsStore;
class Sprite;

// The older in-level HUD, drawn with the immediate-mode interface: the
// score box with the lives picture, the pause button, and one window for a
// pause, a lost ball, game over or a finished level, chosen on every pass
// from the paddle's four pause flags. The program's --legacy-hud puts it in
// every level in place of GameHUD's retained screens.
//
// How it takes part in a level: it takes the level session over from the
// GameHUD on the object tagged "HUD" (FieldLinks), so the play field reports
// the brick count, the score, the lost ball, game over and completion here,
// and GameHUD skips its own start and after-frame work. The pickup pools
// stay the GameHUD's, the pools the bricks draw from; this HUD fills them
// by its own rules (one badge per pickup) and sets their allowance. It
// takes the level's pickup limits from that GameHUD too, since the level
// files set them there. A lost ball with lives left raises the paddle's
// paused-for-death flag here; the paddle raises game over and level
// complete itself. Without a GameHUD beside it, it still draws, but no
// pickups are handed out.
//
// Its work is split by concern: BACKUPGameHUD.cpp (registration, start,
// after-frame, the session and the pools) and BACKUPGameHUDWindows.cpp (the
// interface pass, the windows and the completion bookkeeping).
//
// Scene-set fields:
//   powerupsHardLimit, powerupsSoftLimit  int     0, 1   as GameHUD's (taken
//                                                        from it when there is one)
//   touchControls                         bool    false  not read
//   customSkin                            string  ""     the skin of every pass; its
//                                                        second custom style is the
//                                                        score box ("CustomBox")
//   pauseButton .. nextLevelButton        sprites        button faces
//   musicMuted, musicUnmuted, soundMuted, soundUnmuted   switch faces (muted = off)
//   fiveLives .. zeroLives                sprites        lives pictures
//   livesScoreBg, medalRibbon, medalGold, medalSilver, medalBronze   not read
//   noStars, oneStar, twoStars, threeStars              rating pictures
//   monoFont, nonMonoFont                 enum    Mono, Sans   Sans | SansBold | Mono;
//                                                        the score's font; the other not read
class BACKUPGameHUD : public ImguiBehaviour, public LevelSession {
 public:
  static constexpr int kTargetEntries = 31;

  BACKUPGameHUD();
  static void describe(ClassBuilder<BACKUPGameHUD>& c);

  int32_t powerupsHardLimit = 0;
  int32_t powerupsSoftLimit = 1;
  bool touchControls = false;
  GameObject* player = nullptr;
  Player* playerScript = nullptr;
  std::string customSkin;
  Sprite* pauseButton = nullptr;
  Sprite* playButton = nullptr;
  Sprite* backButton = nullptr;
  Sprite* homeButton = nullptr;
  Sprite* quitButton = nullptr;
  Sprite* restartButton = nullptr;
  Sprite* nextLevelButton = nullptr;
  Sprite* musicMuted = nullptr;
  Sprite* musicUnmuted = nullptr;
  Sprite* soundMuted = nullptr;
  Sprite* soundUnmuted = nullptr;
  Sprite* fiveLives = nullptr;
  Sprite* fourLives = nullptr;
  Sprite* threeLives = nullptr;
  Sprite* twoLives = nullptr;
  Sprite* oneLife = nullptr;
  Sprite* zeroLives = nullptr;
  Sprite* livesScoreBg = nullptr;
  Sprite* medalRibbon = nullptr;
  Sprite* medalGold = nullptr;
  Sprite* medalSilver = nullptr;
  Sprite* medalBronze = nullptr;
  Sprite* noStars = nullptr;
  Sprite* oneStar = nullptr;
  Sprite* twoStars = nullptr;
  Sprite* threeStars = nullptr;
  bool soundOn = false;
  bool musicOn = false;
  bool levelDoneRanOnce = false;
  bool hiScoreSoundPlayed = false;
  AudioSource* gameMusic = nullptr;
  FontFace monoFont = FontFace::Mono;
  FontFace nonMonoFont = FontFace::Sans;
  bool screenshotMode = false;
  // Target score of level N at index N; levels 1 to 15 are filled at start.
  std::vector<int32_t> levelGoldScoreLimits;
  int32_t noOfBombsAtOnceAllowed = 5;

  // The session (BACKUPGameHUD.cpp).
  bool isSoundOn() const;
  int32_t getBlockCount() const { return _blockCount; }
  void decreaseBlockCount(Vec3 position);
  bool isLevelComplete() const override { return _levelComplete; }
  void updateScoreView() override;
  const std::string& scoreText() const { return _playerScoreText; }
  void setHudLives();
  void updateTimeView() {}
  const std::string& gotMedal() const { return _gotMedal; }
  bool newHiScore() const { return _hiScore; }

  // The pickup pools the bricks draw from (the GameHUD's), under the same
  // names as there.
  Bomb* gimmeaBomb(Vec3 position);
  Powerup* gimmeaPowerup(Vec3 position);
  BallBonus* gimmeaBallBonus(Vec3 position);
  BallBonus* gimmeaPaddlePlusBonus(Vec3 position);
  BallBonus* gimmeaPaddleMinusBonus(Vec3 position);
  void launchBallBonus(BallBonus* bonus);
  void launchPaddlePlusBonus(BallBonus* bonus);
  void launchPaddleMinusBonus(BallBonus* bonus);
  void freezeBonuses(bool freeze);
  bool canGetBonus() const;
  void increaseXplodedBombs();
  int32_t getXplodedBombs() const;
  void incrBombsInPlay();
  void decrBombsInPlay();
  int32_t getBombsInPlay() const;
  void incrBallBonusesInPlay();
  void decrBallBonusesInPlay();
  int32_t getBallBonusesInPlay() const;

  // The windows' contents (BACKUPGameHUDWindows.cpp); `id` is the window's.
  void pauseWindow(int id);
  void deathWindow(int id);
  void gameOverWindow(int id);
  void levelCompleteWindow(int id);

  // LevelSession: every countable brick reports itself; only the five
  // colours this HUD counted count down here.
  void decreaseBlockCount(Vec3 position, Brick* brick) override;
  void playerDied() override;
  void gameOver() override {}
  void levelComplete() override {}

  void onCreate() override;
  void onStart() override;
  void onAfterFrame() override;
  void onApplicationPause(bool paused) override;
  void onInterface(ImguiContext& gui) override;

 private:
  void recomputeAllowance();
  bool anyCopiedFlag() const;
  void startPause();
  void click();
  SettingsStore* store() const;

  // The windows' parts (BACKUPGameHUDWindows.cpp).
  void pauseButtonPressed();
  void pauseOrDeathWindow(bool death);
  void backToLevelInfo();
  void restartLevel();
  void goHome();
  void switchMusic();
  void switchSound();
  void quitGame();
  void recordCompletion();
  void leaveFor(int32_t loadLevel);

  int32_t _count = 0;
  // Wider than the score can ever be: the registry has no 64-bit kind, so
  // the state dump leaves it out.
  int64_t _playerScore = 0;
  int32_t _blockCount = 0;
  int32_t _totalBlockCount = 0;
  bool _levelComplete = false;
  float _buttonHeight = 0;
  float _buttonWidth = 0;
  std::string _playerScoreText;
  bool _hiScore = false;
  std::string _gotMedal = "none";
  bool _gamePaused = false;
  bool _gamePausedDeath = false;
  bool _gamePausedLevelComplete = false;
  bool _gamePausedGameOver = false;

  // Screen rectangles, set at start (see BACKUPGameHUDWindows.cpp).
  Rect scoreViewRect, gamePausedDeathGameOverRect, titleRect, buttonBox, pauseWindowRect, mainPauseButtonRect;
  ImguiContent customContent;

  // Sets the allowance here and in the pools.
  void setAllowance(int32_t allowance);
  PickupPools* pools() const;

  FieldLinks* _links = nullptr;
  GameHUD* _hud = nullptr;       // the level's limits are set there
  ImguiContext* _gui = nullptr;  // the pass being drawn
  ImguiSkin* _skin = nullptr;
};

}  // namespace bb
