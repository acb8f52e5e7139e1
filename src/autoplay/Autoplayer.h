#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "autoplay/AutoplaySkill.h"
#include "autoplay/AutoplayerFlight.h"
#include "platform/core/Random.h"
#include "platform/runtime/Steering.h"

namespace bb {

class Engine;
class GameObject;
class Scene;

// A simple player for headless runs. Before each frame it looks at the
// field and holds the steering axes:
//  - it meets the ball that will come down to the paddle first, following
//    its flight off the walls and bricks to where it lands;
//  - it picks the rebound: the paddle bends the ball sideways in proportion
//    to how far off its centre the ball lands, so for each way the rebound
//    could leave it follows the flight and takes the best (a way up above
//    the bricks, else a brick with few bricks above it, to dig towards the
//    top), and stands where that offset comes out;
//  - with time to spare it catches extra-ball and paddle-plus pickups, and
//    it keeps away from paddle-minus ones;
//  - when no brick has gone for a while it tries wilder rebounds;
//  - after a lost ball it presses the popup's button that continues play
//    (a pause, which stops time, it leaves alone).
// It plays through the input system and the UI only, like a person would;
// its choices (and a novice's mistakes) come from its own random stream
// seeded by --seed, never from the game's.
class Autoplayer final : public Steering {
 public:
  explicit Autoplayer(uint64_t seed, AutoplaySkill skill = AutoplaySkill::full())
      : _random(seed ^ 0xa5a5a5a5ULL), _skill(skill) {}
  void steer(Engine& engine, float dt) override;

 private:
  // A fresh player that goes on with this random stream (a new scene).
  Autoplayer(const Random& random, AutoplaySkill skill) : _random(random), _skill(skill) {}
  bool continueAfterLostBall(Scene& scene);
  void look(Scene& scene, AutoplayView& view, float dt);
  float chooseGoal(const AutoplayView& view, float paddleSpeed);
  void planRebound(const AutoplayView& view, Vec2 from, float inVx, float timeLeft, float paddleSpeed);
  int bricksAbove(const AutoplayView& view, int brick) const;
  float catchOrDodge(const AutoplayView& view, float goal, float meetX, float timeLeft, float paddleSpeed) const;
  // Where a novice goes for the ball coming down at `landingX`.
  float guessLanding(const AutoplayView& view, const GameObject* ball, float landingX, float dt);
  float normal();

  Random _random;
  AutoplaySkill _skill;
  // A novice's view of the ball coming down: which one, since when, and how
  // far off its guess of the landing is.
  const GameObject* _noticed = nullptr;
  float _noticedFor = 0;
  float _guessError = 0;
  float _heldGoal = 0;
  // The ball being met, where it was planned to come down, and the
  // sideways speed its rebound is to leave with.
  const GameObject* _metBall = nullptr;
  Vec2 _plannedFrom;
  float _plannedInVx = 0;
  float _wantVx = 0;
  // Stalls: bricks standing, and game time since the last one went.
  int _bricksLeft = -1;
  float _sinceProgress = 0;
  int _lostBallFrames = 0;
  // The paddle's speed at full stick as seen (touch levels steer slower);
  // 0 until seen.
  float _paddleSpeed = 0;
  float _lastStick = 0;
  float _lastPaddleX = 0;
  // Falling pickups' last heights, to tell their speed.
  std::vector<std::pair<const GameObject*, float>> _pickupHeights;
  const Scene* _scene = nullptr;
};

}  // namespace bb
