#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "bonuses/EffectPools.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "play/PaddlePointer.h"
#include "play/PlayState.h"
#include "play/PlayTags.h"

namespace bb {

class AudioSource;
class Ball;
class BoxCollider2D;
class FieldLinks;
class PointLight;
class Sprite;
class SpriteRenderer;

// The sounds of a level, by the number playPlink takes.
inline constexpr int32_t kSoundPaddleHit = 1;
inline constexpr int32_t kSoundBrickBreak = 2;
inline constexpr int32_t kSoundBounce = 3;  // walls, grey bricks, other balls
inline constexpr int32_t kSoundButton = 4;
inline constexpr int32_t kSoundBallDown = 5;
inline constexpr int32_t kSoundGameOver = 6;
inline constexpr int32_t kSoundPowerUp = 7;
inline constexpr int32_t kSoundHiScore = 8;
inline constexpr int32_t kSoundExplosion = 9;
inline constexpr int32_t kSoundGrow = 10;
inline constexpr int32_t kSoundShrink = 11;
inline constexpr int32_t kSoundLightSwitch = 12;
inline constexpr int32_t kSoundCountDownShort = 13;
inline constexpr int32_t kSoundCountDownLong = 14;
inline constexpr int32_t kSoundCount = 14;

// The paddle, and the play state of the level that everything else reads
// and writes through it: score, lives, the four pause flags, the size step,
// the sounds, the opening countdown, the ball roster and the effect pools.
//
// Its work is split by concern: Player.cpp (set-up, controls, size steps,
// countdown, sounds), PlayerBalls.cpp (the ball roster), PlayerEffects.cpp
// (effect and digit pools, explosions, the darkness timer) and
// PlayerRoutines.cpp (the routines that hold a pause flag up).
class Player : public Behaviour {
 public:
  static void describe(ClassBuilder<Player>& c);
  // The templates it copies while the level runs: balls, effects, digits.
  static std::vector<std::string_view> templatesMade();

  // Scene-set: the paddle rests at y = -playerY.
  float playerY = 0;
  GameObject* HudSettingsEtc = nullptr;
  Behaviour* HudSettingsEtcScript = nullptr;  // the HUD behaviour (FieldLinks::hud)
  // The fourteen sounds, in the order of the paddle's audio sources.
  AudioSource* plink1 = nullptr;
  AudioSource* plink2 = nullptr;
  AudioSource* plonk = nullptr;
  AudioSource* button = nullptr;
  AudioSource* ballDownSound = nullptr;
  AudioSource* gameOverSound = nullptr;
  AudioSource* powerUpSound = nullptr;
  AudioSource* hiScoreSound = nullptr;
  AudioSource* explosionSound = nullptr;
  AudioSource* growSound = nullptr;
  AudioSource* shrinkSound = nullptr;
  AudioSource* lightSwitchSound = nullptr;
  AudioSource* countDownShortSound = nullptr;
  AudioSource* countDownLongSound = nullptr;

  // Scene-set pictures of the paddle per size step.
  Sprite* paddleMinus3 = nullptr;
  Sprite* paddleMinus2 = nullptr;
  Sprite* paddleMinus1 = nullptr;
  Sprite* paddleNormal = nullptr;
  Sprite* paddlePlus1 = nullptr;
  Sprite* paddlePlus2 = nullptr;
  Sprite* paddlePlus3 = nullptr;

  std::vector<GameObject*> particlePool;
  std::vector<GameObject*> graphicsPool;
  bool gameOverSoundPlayed = false;
  Vec3 ballXplosionPosition;
  float movementLimiter = 0;
  float moveXBy = 0;
  float lightTimer = 0;
  PointLight* levelLight = nullptr;

  // Sounds and score.
  void playPlink(int32_t i);
  void playGameOverSoundOnce();
  int32_t getScore() const { return _board.score(); }
  void changeScore(int32_t add) { _board.addScore(add); }
  int32_t getLives() const { return _board.lives(); }
  void changeLives(int32_t add) { _board.changeLives(add); }
  bool gameOver() const { return _board.gameOver(); }

  // Pause flags.
  bool isGamePaused() const { return _pause.paused; }
  void setGamePaused(bool paused) { _pause.paused = paused; }
  bool isGamePausedDeath() const { return _pause.death; }
  void setGamePausedDeath(bool paused) { _pause.death = paused; }
  bool isGamePausedLevelComplete() const { return _pause.levelComplete; }
  bool isGamePausedGameOver() const { return _pause.gameOver; }
  // Any of the four: controls, pickup draws and pausing are off meanwhile.
  bool anyPauseFlag() const { return _pause.any(); }

  // Size steps (pickups) and their undos 15 seconds later (called by name).
  void increaseSize();
  void decreaseSize();
  void resetSize();
  void setPaddleSprite();
  void timedIncrAfterDecr();
  void timedDecrAfterIncr();
  void resetPlayer();

  // The ball roster (PlayerBalls.cpp).
  void spawnBall(float pos);
  void removeBall(Ball* ballz);
  int32_t getNumberOfBalls() const;

  // Effects and darkness (PlayerEffects.cpp). By name, the effect's (or
  // digit's) tag; the hot paths pass the kind or the digit itself.
  void PlayPooledParticle(std::string_view name, Vec3 position);
  void playPooledEffect(EffectKind kind, Vec3 position) { _effects.play(kind, position); }
  void FireUpFloatingNumber(std::string_view name, Vec3 position);
  void fireUpDigit(int32_t digit, Vec3 position) { _effects.floatDigit(digit, position); }
  void ballXplosion(Vec3 position);
  void addLightTimer();

  // Routines that keep a pause flag up until it is cleared (PlayerRoutines.cpp).
  Routine gamePausedCoroutine();
  Routine playerDiedCoroutine();
  Routine gameOverCoroutine();
  Routine levelCompleteCoroutine();

  void onStart() override;
  void onFrame() override;
  void onAfterFrame() override;

 private:
  AudioSource* sound(int32_t i) const;
  // Counts the opening seconds down; true once the first ball is served.
  bool runCountDown();
  void runControls();
  void clampToTravel();
  void fillBallPool();
  void fillEffectPools();
  void runLightTimer();

  FieldLinks* _links = nullptr;
  PaddlePointer _pointer;
  EffectPools _effects{particlePool, graphicsPool};
  ScoreBoard _board;
  PauseState _pause;
  Transform* _transform = nullptr;
  std::vector<Ball*> _ballScripts;
  int32_t _paddleSize = 0;
  SpriteRenderer* _spriteRenderer = nullptr;
  BoxCollider2D* _collider = nullptr;
  Vec2 _colliderSize{3.5f, 0.7f};
  bool _levelCountDown = true;
  float _levelCountDownTimer = 3.0f;
  int32_t _currentCountDown = 3;
};

}  // namespace bb
