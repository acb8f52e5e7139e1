/*
 * Runs the paddle through a level: onStart finds its sounds, light and HUD links and fills the
 * pools, then a countdown holds play back until the first ball is spawned. After that each frame
 * steers, runs the light timer and moves the paddle, and the after-frame step settles the lives,
 * checks for a finished level and bounds the travel. Size changes go through one table that gives
 * picture, collider width and travel limit. The HUD and the level session are reached through
 * FieldLinks and may be absent, so their uses are guarded.
 */
#include "play/Player.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/PointLight.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Ball.h"
#include "play/FieldLinks.h"
#include "play/FieldRules.h"
#include "play/HudView.h"
#include "play/LevelSession.h"
#include "play/PlayTags.h"

namespace bb {
namespace {

constexpr float kCountDownSeconds = 3.0f;
constexpr float kSizeUndoDelay = 15;
constexpr int32_t kMaxSizeStep = 3;

// What each size step (-3 .. +3) gives the paddle: its picture, the width of
// its collider and how far its centre may travel from the middle. Bigger
// paddles stop sooner so that their ends never reach into the walls.
struct SizeStep {
  // A pointer to a member, because the table is constant while the sprites belong to each Player.
  Sprite* Player::*sprite;
  float colliderWidth;
  float movementLimiter;
};
constexpr std::array<SizeStep, 2 * kMaxSizeStep + 1> kSizeSteps = {{
    {&Player::paddleMinus3, 2.5f, 15.05f},
    {&Player::paddleMinus2, 2.9f, 14.95f},
    {&Player::paddleMinus1, 3.2f, 14.85f},
    {&Player::paddleNormal, 3.5f, 14.75f},
    {&Player::paddlePlus1, 3.8f, 14.65f},
    {&Player::paddlePlus2, 4.1f, 14.55f},
    {&Player::paddlePlus3, 4.5f, 14.45f},
}};

// Shifts the size to a table index: -3 gives 0, 0 gives 3 and +3 gives 6. Clamping first keeps a
// size outside the range from reading past the table.
const SizeStep& sizeStep(int32_t paddleSize) {
  const int32_t step = std::clamp(paddleSize, -kMaxSizeStep, kMaxSizeStep) + kMaxSizeStep;
  return kSizeSteps[static_cast<size_t>(step)];
}

}  // namespace

// The timed undos are invoked by the strings registered here, so renaming one of them means
// changing increaseSize or decreaseSize as well.
void Player::describe(ClassBuilder<Player>& c) {
  c.field("playerY", &Player::playerY)
      .field("HudSettingsEtc", &Player::HudSettingsEtc)
      .field("HudSettingsEtcScript", &Player::HudSettingsEtcScript)
      .field("plink1", &Player::plink1)
      .field("plink2", &Player::plink2)
      .field("plonk", &Player::plonk)
      .field("button", &Player::button)
      .field("ballDownSound", &Player::ballDownSound)
      .field("gameOverSound", &Player::gameOverSound)
      .field("powerUpSound", &Player::powerUpSound)
      .field("hiScoreSound", &Player::hiScoreSound)
      .field("explosionSound", &Player::explosionSound)
      .field("growSound", &Player::growSound)
      .field("shrinkSound", &Player::shrinkSound)
      .field("lightSwitchSound", &Player::lightSwitchSound)
      .field("countDownShortSound", &Player::countDownShortSound)
      .field("countDownLongSound", &Player::countDownLongSound);
  // The score and pause fields are registered between the sounds and the rest; moving these calls
  // would change the order in which the state is listed.
  ScoreBoard::describeIn(c, &Player::_board);
  PauseState::describeIn(c, &Player::_pause);
  c.field("_transform", &Player::_transform)
      .field("_ballScripts", &Player::_ballScripts)
      .field("_paddleSize", &Player::_paddleSize)
      .field("paddleMinus3", &Player::paddleMinus3)
      .field("paddleMinus2", &Player::paddleMinus2)
      .field("paddleMinus1", &Player::paddleMinus1)
      .field("paddleNormal", &Player::paddleNormal)
      .field("paddlePlus1", &Player::paddlePlus1)
      .field("paddlePlus2", &Player::paddlePlus2)
      .field("paddlePlus3", &Player::paddlePlus3)
      .field("_spriteRenderer", &Player::_spriteRenderer)
      .field("_collider", &Player::_collider)
      .field("_colliderSize", &Player::_colliderSize)
      .field("particlePool", &Player::particlePool)
      .field("graphicsPool", &Player::graphicsPool)
      .field("gameOverSoundPlayed", &Player::gameOverSoundPlayed)
      .field("ballXplosionPosition", &Player::ballXplosionPosition)
      .field("movementLimiter", &Player::movementLimiter)
      .field("moveXBy", &Player::moveXBy)
      .field("lightTimer", &Player::lightTimer, {0, 3600})
      .field("levelLight", &Player::levelLight)
      .field("_levelCountDown", &Player::_levelCountDown)
      .field("_levelCountDownTimer", &Player::_levelCountDownTimer, {0, 3600})
      .field("_currentCountDown", &Player::_currentCountDown)
      .method("playPlink", &Player::playPlink)
      .method("playGameOverSoundOnce", &Player::playGameOverSoundOnce)
      .method("changeScore", &Player::changeScore)
      .method("changeLives", &Player::changeLives)
      .method("increaseSize", &Player::increaseSize)
      .method("decreaseSize", &Player::decreaseSize)
      .method("resetSize", &Player::resetSize)
      .method("setPaddleSprite", &Player::setPaddleSprite)
      .method("timedIncrAfterDecr", &Player::timedIncrAfterDecr)
      .method("timedDecrAfterIncr", &Player::timedDecrAfterIncr)
      .method("resetPlayer", &Player::resetPlayer)
      .method("addLightTimer", &Player::addLightTimer)
      .routine("gamePausedCoroutine", &Player::gamePausedCoroutine)
      .routine("playerDiedCoroutine", &Player::playerDiedCoroutine)
      .routine("gameOverCoroutine", &Player::gameOverCoroutine)
      .routine("levelCompleteCoroutine", &Player::levelCompleteCoroutine)
      .instantiates(templatesMade());
}

void Player::onStart() {
  lightTimer = 0;
  if (GameObject* light = scene().find(kLevelLightName)) levelLight = light->getComponent<PointLight>();
  if (!levelLight) logProblem("the level has no object \"levellight\" with a PointLight");

  _transform = &transform();
  const std::vector<AudioSource*> sources = gameObject().getComponents<AudioSource>();
  if (sources.size() < static_cast<size_t>(kSoundCount)) {
    logProblem("the paddle has " + std::to_string(sources.size()) + " audio sources; it needs 14");
  }
  // The order of the audio components on the paddle decides which sound each one is: the third
  // becomes plonk. It must match the numbering in sound(), which starts at 1 where this array
  // starts at 0.
  AudioSource* Player::*const soundFields[kSoundCount] = {
      &Player::plink1,
      &Player::plink2,
      &Player::plonk,
      &Player::button,
      &Player::ballDownSound,
      &Player::gameOverSound,
      &Player::powerUpSound,
      &Player::hiScoreSound,
      &Player::explosionSound,
      &Player::growSound,
      &Player::shrinkSound,
      &Player::lightSwitchSound,
      &Player::countDownShortSound,
      &Player::countDownLongSound,
  };
  // Surplus sources are ignored, and with too few the last fields keep the value they had.
  for (size_t i = 0; i < sources.size() && i < static_cast<size_t>(kSoundCount); ++i)
    this->*soundFields[i] = sources[i];

  HudSettingsEtc = scene().findWithTag(kHudTag);
  _links = &scene().system<FieldLinks>();
  HudSettingsEtcScript = _links->hud();
  if (!HudSettingsEtcScript) logProblem("the level has no object tagged \"HUD\" with a GameHUD");

  resetPlayer();
  _board.reset();
  // Clears death, game over and level complete but leaves the plain `paused` flag as it is.
  _pause.clearEndings();

  fillEffectPools();
  fillBallPool();
  if (services().assets) services().assets->releaseUnused();

  _spriteRenderer = gameObject().getComponent<SpriteRenderer>();
  _collider = gameObject().getComponent<BoxCollider2D>();
  // The width is that of size step 0. Later size changes replace only x, so the height of 0.7 set
  // here stays.
  _colliderSize = {3.5f, 0.7f};
  // From here on onFrame counts down, and both the controls and the after-frame step wait for it
  // to end.
  _levelCountDown = true;
}

void Player::onFrame() {
  if (Input* input = services().input) {
    HudView* view = viewOf(_links);
    const bool live = !_levelCountDown && !anyPauseFlag();
    // Has to come before runControls, which reads the axes written here. It also runs during the
    // countdown and pauses, with `live` false, so that pointers are still followed and a held axis
    // is let go.
    _pointer.steer(*input, scene(), _transform->position().x, live, view && view->usesTouchControls());
    // The on-screen arrows come up by themselves for a player who touches,
    // and on a device with a touch screen.
    const bool touched = _pointer.takeFirstTouch();
    if (view && !view->usesTouchControls() && (touched || input->touchScreen())) view->showTouchControls();
  }
  // While counting, nothing below runs. The frame in which the countdown ends carries on into
  // normal play.
  if (_levelCountDown && !runCountDown()) return;
  runLightTimer();
  if (HudView* view = viewOf(_links)) view->paddleBonus(_paddleSize);
  if (!anyPauseFlag()) runControls();
}

bool Player::runCountDown() {
  _levelCountDownTimer -= services().time.deltaTime;
  // Truncation makes the number change as each whole second is used up: with 2.98 s left `whole`
  // is 2 and the HUD gets 3, with 0.4 s left it is 0 and the HUD gets 1. A small overrun such as
  // -0.01 still truncates to 0, so the end adds no extra short sound.
  const auto whole = static_cast<int32_t>(_levelCountDownTimer);  // toward zero
  if (whole != _currentCountDown) {
    playPlink(kSoundCountDownShort);
    _currentCountDown = whole;
    if (HudView* view = viewOf(_links)) view->showCountDown(whole + 1);
  }
  if (_levelCountDownTimer >= 0) return false;

  playPlink(kSoundCountDownLong);
  // Refilled now, so that raising _levelCountDown again starts a full countdown.
  _levelCountDownTimer = kCountDownSeconds;
  _levelCountDown = false;
  spawnBall(_transform->position().x);
  if (HudView* view = viewOf(_links)) view->hideCountDown();
  return true;
}

void Player::runControls() {
  Input* input = services().input;
  if (!input) return;
  if (const HudView* view = viewOf(_links); view && view->usesTouchControls()) {
    // Released on-screen buttons read exactly 0: the paddle stays put and
    // keeps its last speed for the next press.
    const float axis = input->virtualAxis(field::kTouchAxis);
    if (axis == 0) return;
    moveXBy = axis * field::kTouchSpeed;
  } else {
    moveXBy = input->axis(field::kStickAxis) * field::kStickSpeed;
  }
  Vec3 p = _transform->position();
  // At full stick a 0.02 s frame moves the paddle 75 * 0.02 = 1.5 units. This may overshoot the
  // travel limit; onAfterFrame pulls the paddle back.
  p.x += moveXBy * services().time.deltaTime;
  _transform->setPosition(p);
}

void Player::onAfterFrame() {
  if (_levelCountDown) return;
  _board.settle();
  if (LevelSession* session = sessionOf(_links); session && session->isLevelComplete()) {
    // The flag is raised right after the call, so the session hears of the win once, although this
    // branch runs again on later frames.
    if (!_pause.levelComplete) session->levelComplete();
    _pause.levelComplete = true;
    // Repeated every frame while the level is complete, which also stops a ball that joins the
    // list late.
    for (Ball* ball : _ballScripts) ball->freezeBall();
  }
  // Looked up afresh because the size may have changed since the last frame. A paddle at 14.75
  // that grows from step 0 to +1 is moved in to 14.65.
  movementLimiter = sizeStep(_paddleSize).movementLimiter;
  clampToTravel();
}

// Beyond a limit the whole position is rewritten, which also returns the paddle to its row at
// -playerY and z to 0. Within the limits nothing is written.
void Player::clampToTravel() {
  const float x = _transform->position().x;
  if (x < -movementLimiter) _transform->setPosition({-movementLimiter, -playerY, 0});
  if (_transform->position().x > movementLimiter) _transform->setPosition({movementLimiter, -playerY, 0});
}

// Numbers outside 1 to 14 give null, as does a sound whose field holds none; playPlink then does
// nothing.
AudioSource* Player::sound(int32_t i) const {
  switch (i) {
    case 1:
      return plink1;
    case 2:
      return plink2;
    case 3:
      return plonk;
    case 4:
      return button;
    case 5:
      return ballDownSound;
    case 6:
      return gameOverSound;
    case 7:
      return powerUpSound;
    case 8:
      return hiScoreSound;
    case 9:
      return explosionSound;
    case 10:
      return growSound;
    case 11:
      return shrinkSound;
    case 12:
      return lightSwitchSound;
    case 13:
      return countDownShortSound;
    case 14:
      return countDownLongSound;
    default:
      return nullptr;
  }
}

void Player::playPlink(int32_t i) {
  AudioSource* source = sound(i);
  const HudView* view = viewOf(_links);
  // Whether sound is on is known only to the HUD, so without a view the paddle is silent.
  if (!source || !view || !view->isSoundOn()) return;
  source->play();
}

void Player::playGameOverSoundOnce() {
  if (!gameOverSoundPlayed) playPlink(kSoundGameOver);
  // Set even when playPlink stayed silent, so switching the sound on later does not bring the
  // game-over sound back.
  gameOverSoundPlayed = true;
}

void Player::increaseSize() {
  // At +3 nothing happens: no sound and no further undo.
  if (_paddleSize > kMaxSizeStep - 1) return;
  playPlink(kSoundGrow);
  ++_paddleSize;
  setPaddleSprite();
  // Every growth books its own undo, so three quick ones are taken back one step at a time.
  // Growing from -1 only returns to 0, and its undo then does nothing unless the paddle is above 0
  // by that time.
  invoke("timedDecrAfterIncr", kSizeUndoDelay);
}

// The mirror of increaseSize: it stops at -3, and each step down books one step back up.
void Player::decreaseSize() {
  if (_paddleSize < -kMaxSizeStep + 1) return;
  playPlink(kSoundShrink);
  --_paddleSize;
  setPaddleSprite();
  invoke("timedIncrAfterDecr", kSizeUndoDelay);
}

// The undos never get cancelled: one that finds the paddle back at 0, or on
// the other side of 0, has nothing left to undo.
void Player::timedDecrAfterIncr() {
  if (_paddleSize <= 0) return;
  playPlink(kSoundShrink);
  --_paddleSize;
  setPaddleSprite();
}

void Player::timedIncrAfterDecr() {
  if (_paddleSize >= 0) return;
  playPlink(kSoundGrow);
  ++_paddleSize;
  setPaddleSprite();
}

// Goes to the normal size at once, without a sound and without booking an undo.
void Player::resetSize() {
  _paddleSize = 0;
  setPaddleSprite();
}

// Applies the picture and collider width of the current size, so every change of _paddleSize must
// be followed by this call. The travel limit is not set here; onAfterFrame takes it from the same
// table.
void Player::setPaddleSprite() {
  const SizeStep& step = sizeStep(_paddleSize);
  if (_spriteRenderer) _spriteRenderer->setSprite(this->*step.sprite);
  _colliderSize.x = step.colliderWidth;
  if (_collider) _collider->setSize({_colliderSize.x, _colliderSize.y});
}

void Player::resetPlayer() {
  // Fetched here as well, so the method does not rely on onStart having stored it. Only position
  // and scale are reset; size, score and lives keep their values.
  _transform = &transform();
  _transform->setPosition({0, -playerY, 0});
  _transform->setLocalScale({1, 1, 1});
}

}  // namespace bb
