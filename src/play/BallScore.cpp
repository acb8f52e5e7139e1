#include "play/Ball.h"
#include "play/FieldLinks.h"
#include "play/LevelSession.h"
#include "play/Player.h"

namespace bb {
namespace {
constexpr float kDigitSpacing = 0.45f;  // the number reads left to right from the hit
}  // namespace

// Every point of a level is awarded here. The award grows with the balls in
// play and, unless it is a catch (isStatic), with the run of awards this ball
// has made since it last touched the paddle.
void Ball::giveScore(Vec3 _collisionPosition, float extraMultiplier, bool isStatic) {
  if (!playerScript) return;
  const int32_t balls = playerScript->getNumberOfBalls();
  const int32_t base = isStatic ? balls : _scoreMultiplier * balls;
  const auto points = static_cast<int32_t>(static_cast<float>(base) * extraMultiplier);
  _score = points;
  playerScript->changeScore(points);
  if (LevelSession* session = sessionOf(_links)) session->updateScoreView();

  const float x = _collisionPosition.x;
  floatingNumberPosition = {x, _collisionPosition.y, 0};
  if (points >= 1 && points <= 9) {
    floatDigit(points, floatingNumberPosition);
  } else if (points >= 10 && points <= 99) {
    floatDigit(points / 10, floatingNumberPosition);
    floatingNumberPosition.x = x + kDigitSpacing;
    floatDigit(points % 10, floatingNumberPosition);
  } else if (points >= 100 && points <= 999) {
    // Units first, at the right end, then leftwards.
    floatingNumberPosition.x = x + 2 * kDigitSpacing;
    floatDigit(_score % 10, floatingNumberPosition);
    _score /= 10;
    floatingNumberPosition.x = x + kDigitSpacing;
    floatDigit(_score % 10, floatingNumberPosition);
    _score /= 10;
    floatingNumberPosition.x = x;
    floatDigit(_score % 10, floatingNumberPosition);
  }
  ++_scoreMultiplier;
}

void Ball::floatDigit(int32_t digit, Vec3 at) { playerScript->fireUpDigit(digit, at); }

}  // namespace bb
