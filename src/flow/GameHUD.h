#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bonuses/PickupPools.h"
#include "flow/BrickCensus.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "play/HudView.h"
#include "play/LevelSession.h"
#include "progress/ProgressKeys.h"

namespace bb {

class Animator;
class AudioClip;
class AudioSource;
class BallBonus;
class Bomb;
class Brick;
class Button;
class Canvas;
class Image;
class Player;
class Powerup;
class Sprite;
class Text;

// The controller of one level session, on the HUD object (tag "HUD"): sets
// the session up, counts the bricks left and decides when the level is
// complete, shows score, lives and the bonus indicators, owns the pickup
// pools and the allowance of pickups out at once, and turns Escape and the
// application pause into a pause.
//
// The play field sees it only as its LevelSession, its HudView and its
// PickupPools, which GameHUD offers in FieldLinks when it is created. Its
// work is split by concern: GameHUD.cpp (creation, start, after-frame, the
// session and the indicators), GameHUDFields.cpp (registration),
// GameHUDPopups.cpp (pause, death, game over, completion and the popup
// buttons). The brick count is a BrickCensus and the pools a PickupPools of
// their own, behind one-line operations under their usual names.
//
// When another HUD takes the session over (the legacy HUD), GameHUD only
// keeps the pools, the indicators and the switches the paddle reads, and
// leaves its own start, after-frame and pause work to that HUD.
class GameHUD : public Behaviour, public LevelSession, public HudView {
 public:
  static constexpr int32_t kStartingAllowance = 5;
  static constexpr int32_t kPaddleSizeSteps = 3;
  static constexpr int32_t kBadgesPerPickup = 3;

  static void describe(ClassBuilder<GameHUD>& c);

  // Scene-set unless noted.
  int32_t powerupsHardLimit = 0;
  int32_t powerupsSoftLimit = 1;
  bool touchControls = false;
  std::vector<Sprite*> livesSprites;
  Image* livesImage = nullptr;
  Text* scoreText = nullptr;
  GameObject* gamePausedPopup = nullptr;
  Canvas* gamePausedPopupCanvas = nullptr;  // found on gamePausedPopup
  Text* popupHeaderText = nullptr;
  GameObject* levelCompletePopup = nullptr;
  Canvas* levelCompleteCanvas = nullptr;  // found on levelCompletePopup
  GameObject* player = nullptr;
  Player* playerScript = nullptr;
  bool soundOn = false;
  bool musicOn = false;
  AudioSource* gameMusic = nullptr;
  std::vector<int32_t> levelGoldScoreLimits;
  int32_t noOfBombsAtOnceAllowed = kStartingAllowance;
  Image* musicButton = nullptr;
  Image* soundButton = nullptr;
  Image* playButton = nullptr;
  Button* playButtonScript = nullptr;
  Sprite* musicOnButton = nullptr;
  Sprite* musicOffButton = nullptr;
  Sprite* soundOnButton = nullptr;
  Sprite* soundOffButton = nullptr;
  Sprite* playButtonEnabled = nullptr;
  Sprite* playButtonDisabled = nullptr;
  Sprite* nextLevelOnSprite = nullptr;
  Sprite* nextLevelOffSprite = nullptr;
  Sprite* prevLevelOnSprite = nullptr;
  Sprite* prevLevelOffSprite = nullptr;
  Image* musicButtonLevelCompleteImage = nullptr;
  Image* soundButtonLevelCompleteImage = nullptr;
  Image* previousLevelButtonLevelCompleteImage = nullptr;
  Image* nextLevelButtonLevelCompleteImage = nullptr;
  GameObject* pauseButton = nullptr;
  Image* starView = nullptr;
  Sprite* stars0 = nullptr;
  Sprite* stars1 = nullptr;
  Sprite* stars2 = nullptr;
  Sprite* stars3 = nullptr;
  Animator* gameHudAnimator = nullptr;
  Image* paddleBonusImage = nullptr;
  Image* lightsOutBonusImage = nullptr;
  Sprite* lightsOutEnabled = nullptr;
  Sprite* lightsOutDisabled = nullptr;
  Sprite* paddleBonusDisabled = nullptr;
  Sprite* paddleBonusIncrease = nullptr;
  Sprite* paddleBonusDecrease = nullptr;
  Text* paddleBonusTime = nullptr;
  Text* lightsOutBonusText = nullptr;
  Button* levelCompleteNextLevelButtonButton = nullptr;
  Button* levelCompletePreviousLevelButtonButton = nullptr;
  Text* levelCompleteText = nullptr;
  Text* levelTargetScoreText = nullptr;
  Text* levelYourScoreText = nullptr;
  Text* levelFinishedTimesText = nullptr;
  Text* levelBallsLeftText = nullptr;
  Text* levelNewHiScoreText = nullptr;
  Text* levelNextLevelUnlockedText = nullptr;
  Text* levelStarsVerboseText = nullptr;
  Text* levelHiScoreScore = nullptr;
  std::vector<AudioClip*> gameMusicClips;
  float musicVolume = 0;
  Canvas* levelCountDownCanvas = nullptr;
  Text* levelCountDownText = nullptr;
  Canvas* touchControlsCanvas = nullptr;  // the on-screen arrows, shown with touchControls

  // The session (GameHUD.cpp).
  bool isSoundOn() const override;
  bool isMusicOn() const;
  void updateLivesView();
  void updateScoreView() override;
  int32_t getBlockCount() const { return _census.count(); }
  void decreaseBlockCount(Vec3 position, Brick* brick) override;
  bool isLevelComplete() const override { return _census.complete(); }

  // The indicators (GameHUD.cpp). paddleBonus shows the size step, -3 to +3.
  void paddleBonus(int32_t size) override;
  void lightBonusOn() override;
  void lightBonusOff() override;
  void lightBonusTime(const std::string& text) override;
  void showCountDown(int32_t seconds) override;
  void hideCountDown() override;
  bool usesTouchControls() const override { return touchControls; }
  void showTouchControls() override;

  // Pause, death, game over and completion (GameHUDPopups.cpp).
  void pauseGame();
  void playerDied() override;
  void continueAfterDeath();
  void gameOver() override;
  void pauseWindowBackButton();
  void pauseWindowRestartButton();
  void pauseWindowHomeButton();
  void pauseWindowSoundButton();
  void pauseWindowMusicButton();
  void pauseWindowQuitButton();
  void levelComplete() override;
  void levelCompletePrevLevelButton();
  void levelCompleteNextLevelButton();
  void levelCompleteRestartLevelButton();
  void levelCompleteLevelSelectionButton();
  void levelCompleteHomeButton();
  void levelCompleteSoundOnOffButton();
  void levelCompleteMusicOnOffButton();
  void levelCompleteQuitButton();

  // The pickup pools and their allowance (bonuses/PickupPools.h). Each
  // hand-out answers a free pooled object placed at `position`, or null.
  Bomb* gimmeaBomb(Vec3 position) { return _pickups.handOutBomb(position); }
  BallBonus* gimmeaBallBonus(Vec3 position) { return _pickups.handOut(PickupKind::BallBonus, position); }
  BallBonus* gimmeaPaddlePlusBonus(Vec3 position) { return _pickups.handOut(PickupKind::PaddlePlus, position); }
  BallBonus* gimmeaPaddleMinusBonus(Vec3 position) { return _pickups.handOut(PickupKind::PaddleMinus, position); }
  Powerup* gimmeaPowerup(Vec3 position) { return _pickups.handOutBadge(position); }
  void launchBallBonus(BallBonus* bonus) { PickupPools::launch(bonus); }
  void launchPaddlePlusBonus(BallBonus* bonus) { PickupPools::launch(bonus); }
  void launchPaddleMinusBonus(BallBonus* bonus) { PickupPools::launch(bonus); }
  void freezeBonuses(bool freeze) { _pickups.freezeFalling(freeze); }
  bool canGetBonus() const { return _pickups.canGetBonus(); }
  void incrBombsInPlay() { _pickups.takeOut(); }
  void decrBombsInPlay() { _pickups.putBack(); }
  int32_t getBombsInPlay() const { return _pickups.inPlay(); }
  void incrBallBonusesInPlay() { _pickups.takeOut(); }
  void decrBallBonusesInPlay() { _pickups.putBack(); }
  int32_t getBallBonusesInPlay() const { return _pickups.inPlay(); }
  void increaseXplodedBombs() { _pickups.countExplosion(); }
  int32_t getXplodedBombs() const { return _pickups.explosions(); }
  PickupPools& pickups() { return _pickups; }

  void onCreate() override;
  void onStart() override;
  void onAfterFrame() override;
  void onApplicationPause(bool paused) override;

 private:
  // False while another HUD runs the session of this level.
  bool runsSession() const;
  void recomputeAllowance();
  void showSwitchFaces(bool sound, bool music);
  void restoreMusicVolume();

  BrickCensus _census;
  bool _hiScore = false;
  std::string _gotMedal;
  PickupPools _pickups{noOfBombsAtOnceAllowed};
  mutable LevelSwitchReader _soundSwitch{kSoundKey};
  int32_t _paddleSize = 0;
};

}  // namespace bb
