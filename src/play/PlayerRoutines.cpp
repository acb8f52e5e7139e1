#include "platform/core/Services.h"
#include "play/Ball.h"
#include "play/Player.h"

namespace bb {

// Each routine raises its flag in its first step, then waits frame by frame
// until someone clears it again.

Routine Player::gamePausedCoroutine() {
  _gamePaused = true;
  services().time.timeScale = 0;
  while (_gamePaused) co_await nextFrame();
  services().time.timeScale = 1;
}

Routine Player::playerDiedCoroutine() {
  _gamePausedDeath = true;
  while (_gamePausedDeath) co_await nextFrame();
}

Routine Player::gameOverCoroutine() {
  _lives = 0;
  _gamePausedGameOver = true;
  while (_gamePausedGameOver) co_await nextFrame();
}

Routine Player::levelCompleteCoroutine() {
  for (Ball* ball : _ballScripts) ball->freezeBall();
  _gamePausedLevelComplete = true;
  while (_gamePausedLevelComplete) co_await nextFrame();
}

}  // namespace bb
