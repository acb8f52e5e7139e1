#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bb::test {

// What one autoplayed run of a level showed.
struct LevelRun {
  bool loaded = false;
  bool cleared = false;
  bool gameOver = false;
  int64_t frames = 0;
  int32_t score = 0;
  int32_t lives = 0;
  int bricks = 0;  // countable bricks when the level started
  // Breaches seen during the run: a ball outside the walled field, a moving
  // brick off its line or outside the field. At most a few are kept.
  std::vector<std::string> breaches;
  // Where the countable bricks still standing at the end were.
  std::vector<std::string> bricksLeft;

  double seconds(float dt) const { return static_cast<double>(frames) * dt; }
};

// Plays level `level` headless, exactly as `brickbreaker --headless --level N
// --autoplay --seed S` does (fixed 1/60 s frames, the autoplayer steering),
// for at most `frameLimit` frames; stops early once the level is complete or
// the game is over. Watches every frame for breaches. For the first
// `awayFrames` frames the paddle is held against the left wall instead, so
// that the first ball is lost.
LevelRun runLevel(int level, uint64_t seed, int64_t frameLimit, int64_t awayFrames = 0);

inline constexpr float kRunDt = 1.f / 60.f;

// A brick of a level as it stands when the level opens.
struct PlacedBrick {
  std::string tag;
  float x = 0, y = 0;
  float halfWidth = 0, halfHeight = 0;
  bool sideways = false, upDown = false, spins = false;
};

// What a level scene holds when it opens (before its first frame).
struct LevelLayout {
  bool loaded = false;
  std::vector<PlacedBrick> bricks;  // grey ones too
  int powerupsHardLimit = 0;
  int powerupsSoftLimit = 0;
};

LevelLayout openLevel(int level);

}  // namespace bb::test
