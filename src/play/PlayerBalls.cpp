#include "platform/core/Scene.h"
#include "play/Ball.h"
#include "play/FieldLinks.h"
#include "play/LevelSession.h"
#include "play/PlayTags.h"
#include "play/Player.h"

namespace bb {
namespace {
constexpr int kBallPoolSize = 15;
constexpr Vec3 kBallCreationPoint{0, 15, 0};
}  // namespace

// Every ball of the level is made here, once; they wait above the field
// until served. Balls placed in the scene by hand join the roster too.
void Player::fillBallPool() {
  for (int i = 0; i < kBallPoolSize; ++i) {
    if (!scene().instantiate(kBallTemplate, kBallCreationPoint)) break;  // no template: reported once
  }
  _ballScripts.clear();
  for (GameObject* object : scene().findAllWithTag(kBallTag)) {
    if (Ball* ball = object->getComponent<Ball>()) _ballScripts.push_back(ball);
  }
}

void Player::spawnBall(float pos) {
  for (Ball* ball : _ballScripts) {
    if (!ball->isActive) {
      ball->resetBall(pos);
      return;
    }
  }
}

void Player::removeBall(Ball* ballz) {
  ballXplosion(ballz->transform().position());
  ballz->dockBall();
  playPlink(kSoundBallDown);
  if (getNumberOfBalls() != 0) return;

  resetPlayer();
  changeLives(-1);
  if (_board.lives() >= 1) {
    if (LevelSession* session = sessionOf(_links)) session->playerDied();
  } else {
    playGameOverSoundOnce();
    if (LevelSession* session = sessionOf(_links)) session->gameOver();
    _pause.gameOver = true;
  }
}

int32_t Player::getNumberOfBalls() const {
  int32_t inPlay = 0;
  for (const Ball* ball : _ballScripts) inPlay += ball->isActive ? 1 : 0;
  return inPlay;
}

}  // namespace bb
