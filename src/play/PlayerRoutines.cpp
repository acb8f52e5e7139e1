#include "platform/core/Services.h"
#include "play/Ball.h"
#include "play/Player.h"

namespace bb {

// Each routine raises its flag in its first step, then waits frame by frame
// until someone clears it again.

Routine Player::gamePausedCoroutine() {
  _pause.paused = true;
  services().time.timeScale = 0;
  while (_pause.paused) co_await nextFrame();
  services().time.timeScale = 1;
}

Routine Player::playerDiedCoroutine() {
  _pause.death = true;
  while (_pause.death) co_await nextFrame();
}

Routine Player::gameOverCoroutine() {
  _board.loseAllLives();
  _pause.gameOver = true;
  while (_pause.gameOver) co_await nextFrame();
}

Routine Player::levelCompleteCoroutine() {
  for (Ball* ball : _ballScripts) ball->freezeBall();
  _pause.levelComplete = true;
  while (_pause.levelComplete) co_await nextFrame();
}

}  // namespace bb
