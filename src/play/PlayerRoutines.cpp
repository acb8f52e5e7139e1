#include "platform/core/Services.h"
#include "play/Ball.h"
#include "play/Player.h"

namespace bb {

// Each routine raises its flag as it starts, then waits frame by frame until
// someone clears it again.

namespace {

// The step of a routine that holds until `flag` is cleared again.
Routine::Step whileSet(const bool& flag) {
  return [&flag] { return flag ? Routine::Next::Frame : Routine::Next::Done; };
}

}  // namespace

Routine Player::gamePausedCoroutine() {
  return Routine([this] {
    _pause.paused = true;
    services().time.timeScale = 0;
    return Routine::Step([this] {
      if (_pause.paused) return Routine::Next::Frame;
      services().time.timeScale = 1;
      return Routine::Next::Done;
    });
  });
}

Routine Player::playerDiedCoroutine() {
  return Routine([this] {
    _pause.death = true;
    return whileSet(_pause.death);
  });
}

Routine Player::gameOverCoroutine() {
  return Routine([this] {
    _board.loseAllLives();
    _pause.gameOver = true;
    return whileSet(_pause.gameOver);
  });
}

Routine Player::levelCompleteCoroutine() {
  return Routine([this] {
    for (Ball* ball : _ballScripts) ball->freezeBall();
    _pause.levelComplete = true;
    return whileSet(_pause.levelComplete);
  });
}

}  // namespace bb
