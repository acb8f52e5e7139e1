#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "flow/HudStandIn.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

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
// Its work is split by concern: GameHUD.cpp (creation, start, after-frame,
// the session), GameHUDFields.cpp (registration), GameHUDPopups.cpp (pause,
// death, game over, completion and the popup buttons) and
// bonuses/GameHUDPools.cpp (the pickup pools).
//
// With a stand-in installed (the legacy HUD, flow/HudStandIn.h) GameHUD
// only keeps the pools and the switches the play field reads, and hands the
// session to the stand-in.
class GameHUD : public Behaviour {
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

  // The session (GameHUD.cpp).
  bool isSoundOn() const;
  bool isMusicOn() const;
  void updateLivesView();
  void updateScoreView();
  int32_t getBlockCount() const { return _blockCount; }
  // A countable brick is gone; `brick` may be null.
  void decreaseBlockCount(Vec3 position, Brick* brick);
  bool isLevelComplete() const { return _standIn ? _standIn->isLevelComplete() : _levelComplete; }
  // Shows the paddle's size step, -3 to +3.
  void paddleBonus(int32_t size);
  void lightBonusOn();
  void lightBonusOff();
  void lightBonusTime(const std::string& text);

  // Pause, death, game over and completion (GameHUDPopups.cpp).
  void pauseGame();
  void playerDied();
  void continueAfterDeath();
  void gameOver();
  void pauseWindowBackButton();
  void pauseWindowRestartButton();
  void pauseWindowHomeButton();
  void pauseWindowSoundButton();
  void pauseWindowMusicButton();
  void pauseWindowQuitButton();
  void levelComplete();
  void levelCompletePrevLevelButton();
  void levelCompleteNextLevelButton();
  void levelCompleteRestartLevelButton();
  void levelCompleteLevelSelectionButton();
  void levelCompleteHomeButton();
  void levelCompleteSoundOnOffButton();
  void levelCompleteMusicOnOffButton();
  void levelCompleteQuitButton();

  // The pickup pools and their allowance (bonuses/GameHUDPools.cpp). Each
  // hand-out answers a free pooled object placed at `position`, or null.
  Bomb* gimmeaBomb(Vec3 position);
  BallBonus* gimmeaBallBonus(Vec3 position);
  BallBonus* gimmeaPaddlePlusBonus(Vec3 position);
  BallBonus* gimmeaPaddleMinusBonus(Vec3 position);
  Powerup* gimmeaPowerup(Vec3 position);
  void launchBallBonus(BallBonus* bonus);
  void launchPaddlePlusBonus(BallBonus* bonus);
  void launchPaddleMinusBonus(BallBonus* bonus);
  void freezeBonuses(bool freeze);
  bool canGetBonus() const;
  void incrBombsInPlay();
  void decrBombsInPlay();
  int32_t getBombsInPlay() const;
  void incrBallBonusesInPlay();
  void decrBallBonusesInPlay();
  int32_t getBallBonusesInPlay() const;
  void increaseXplodedBombs();
  int32_t getXplodedBombs() const;

  // Set before the scene starts; the stand-in lives as long as the scene.
  void setStandIn(HudStandIn* standIn) { _standIn = standIn; }
  // Fills the five pickup pools, with `badgesPerPickup` badges for each
  // pooled pickup (GameHUDPools.cpp).
  void fillPools(int32_t badgesPerPickup);

  void onCreate() override;
  void onStart() override;
  void onAfterFrame() override;
  void onApplicationPause(bool paused) override;

 private:
  void countBricks();
  void recomputeAllowance();
  void showSwitchFaces(bool sound, bool music);
  void restoreMusicVolume();

  int32_t _blockCount = 0;
  bool _levelComplete = false;
  bool _hiScore = false;
  std::string _gotMedal;
  int32_t _bombsXploded = 0;
  int32_t _bombsInPlay = 0;
  std::vector<Bomb*> _bombs;
  std::vector<BallBonus*> _ballBonuses;
  std::vector<Powerup*> _powerUps;
  std::vector<BallBonus*> _paddlePluses;
  std::vector<BallBonus*> _paddleMinuses;
  int32_t _paddleSize = 0;
  std::vector<Brick*> _brickList;
  HudStandIn* _standIn = nullptr;
};

}  // namespace bb
