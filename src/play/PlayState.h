#pragma once
#include <cstdint>

#include "platform/core/Registry.h"

namespace bb {

// The score and lives of a level, and whether the game is over: the
// paddle's play state that the balls, the HUD and the rating read.
class ScoreBoard {
 public:
  static constexpr int32_t kStartingLives = 5;

  // Registers the fields under `Owner`, in the order the state dump lists them.
  template <class Owner>
  static void describeIn(ClassBuilder<Owner>& c, ScoreBoard Owner::*part) {
    c.field("_score", part, &ScoreBoard::_score);
    c.field("_lives", part, &ScoreBoard::_lives);
    c.field("_gameOver", part, &ScoreBoard::_gameOver);
  }

  int32_t score() const { return _score; }
  void addScore(int32_t points) { _score += points; }
  int32_t lives() const { return _lives; }
  // Never below 0.
  void changeLives(int32_t add) {
    _lives += add;
    if (_lives < 0) _lives = 0;
  }
  void loseAllLives() { _lives = 0; }
  bool gameOver() const { return _gameOver; }
  // Once no life is left the game is over (checked after every frame).
  void settle() {
    if (_lives > 0) return;
    _lives = 0;
    _gameOver = true;
  }
  void reset() {
    _score = 0;
    _lives = kStartingLives;
    _gameOver = false;
  }

 private:
  int32_t _score = 0;
  int32_t _lives = kStartingLives;
  bool _gameOver = false;
};

// The four pause flags. While any is up the paddle ignores its controls,
// bricks draw no pickups and Escape does not pause again.
struct PauseState {
  bool death = false;
  bool gameOver = false;
  bool levelComplete = false;
  bool paused = false;

  template <class Owner>
  static void describeIn(ClassBuilder<Owner>& c, PauseState Owner::*part) {
    c.field("_gamePausedDeath", part, &PauseState::death);
    c.field("_gamePausedGameOver", part, &PauseState::gameOver);
    c.field("_gamePausedLevelComplete", part, &PauseState::levelComplete);
    c.field("_gamePaused", part, &PauseState::paused);
  }

  bool any() const { return paused || death || gameOver || levelComplete; }
  // A level starts with none of the three that end play.
  void clearEndings() { death = gameOver = levelComplete = false; }
};

}  // namespace bb
