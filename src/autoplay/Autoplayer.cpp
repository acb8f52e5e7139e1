#include "autoplay/Autoplayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "play/FieldRules.h"
#include "play/PlayTags.h"

namespace bb {
namespace {

using Body = AutoplayView::Body;

// The popup button that continues play after a lost ball.
constexpr std::string_view kContinueMethod = "continueAfterDeath";
constexpr std::array<std::string_view, 2> kWantedPickups = {"BallBonus", "PaddlePlus"};
constexpr std::string_view kUnwantedPickup = "PaddleMinus";
// How far out on the paddle it is willing to take the ball, and the steps
// between the rebounds it weighs.
constexpr float kMaxAimOffset = 7.5f;
constexpr float kAimStep = 0.5f;
// The sideways speeds it plans for: below the speed rule's cap, and never
// straight up (that comes straight back).
constexpr float kMaxPlannedVx = 9.3f;
constexpr float kMinPlannedVx = 0.4f;
// Seconds of flight it follows: to see where a falling ball lands, and
// where a rebound goes.
constexpr float kLandingHorizon = 4;
constexpr float kReboundHorizon = 5;
// A new plan when the ball's landing moves this much.
constexpr float kReplanDistance = 0.6f, kReplanVx = 0.5f;
// Where balls and pickups still count as in the field.
constexpr float kFieldBottom = -11, kFieldTop = 12, kFieldSide = 20;
// Game seconds without a broken brick before it tries wilder rebounds.
constexpr float kStallSeconds = 15;
// Frames it looks at the lost-ball popup before pressing play.
constexpr int kContinueDelayFrames = 40;
constexpr float kDefaultFallSpeed = 5;

bool inField(Vec2 p) { return p.y > kFieldBottom && p.y < kFieldTop && std::abs(p.x) < kFieldSide; }

bool solid(const GameObject& object, Body& body) {
  const Collider2D* collider = object.getComponent<Collider2D>();
  if (!collider || !collider->enabled()) return false;
  body.object = &object;
  body.bounds = collider->bounds();
  body.position = object.transform().position().xy();
  return inField(body.position);
}

}  // namespace

void Autoplayer::steer(Engine& engine, float dt) {
  Scene* scene = engine.scene();
  Input& input = engine.input();
  if (scene != _scene) {
    *this = Autoplayer(_random, _skill);
    _scene = scene;
  }
  GameObject* paddle = scene ? scene->findWithTag(kPlayerTag) : nullptr;
  if (!paddle) {
    input.clearAxisOverride(field::kStickAxis);
    return;
  }
  // The same popup pauses the game, but a pause stops time and the lost-ball
  // popup does not: a pause is left alone.
  if (engine.services().time.timeScale > 0 && continueAfterLostBall(*scene)) return;
  AutoplayView view;
  look(*scene, view, dt);

  // (A recentred paddle after a lost ball jumps faster than any stick.)
  if (std::abs(_lastStick) > 0.5f && std::abs(view.paddleX) < 14 && dt > 0) {
    const float speed = std::abs(view.paddleX - _lastPaddleX) / dt / std::abs(_lastStick);
    if (speed > 1 && speed < field::kStickSpeed * 1.05f) _paddleSpeed = speed;
  }
  float goal = chooseGoal(view, _paddleSpeed > 0 ? _paddleSpeed : field::kStickSpeed);
  if (!_skill.aims) goal = guessLanding(view, _metBall, goal, dt);
  const float perFrame = field::kStickSpeed * std::max(dt, 1e-4f);
  const float stick = std::clamp((goal - view.paddleX) / perFrame, -_skill.stick, _skill.stick);
  input.setAxisOverride(field::kStickAxis, stick);
  // Levels played with the on-screen controls read this axis instead.
  input.setVirtualAxis(field::kTouchAxis, stick);
  _lastStick = stick;
  _lastPaddleX = view.paddleX;
}

bool Autoplayer::continueAfterLostBall(Scene& scene) {
  Button* shown = nullptr;
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    Button* button = object->getComponent<Button>();
    const RectTransform* rect = button ? object->getComponent<RectTransform>() : nullptr;
    if (!rect || !button->interactable() || !rect->shown()) continue;
    for (const ButtonBinding& binding : button->onClick()) {
      if (binding.method == kContinueMethod) shown = button;
    }
  }
  if (!shown) {
    _lostBallFrames = 0;
    return false;
  }
  if (++_lostBallFrames >= kContinueDelayFrames) {
    shown->click();
    _lostBallFrames = 0;
  }
  return true;
}

void Autoplayer::look(Scene& scene, AutoplayView& view, float dt) {
  const GameObject* paddle = scene.findWithTag(kPlayerTag);
  view.paddleX = paddle->transform().position().x;
  if (const Collider2D* collider = paddle->getComponent<Collider2D>()) {
    const Rect b = collider->bounds();
    view.paddleTop = b.y + b.h;
    view.paddleHalf = b.w / 2;
  }
  if (const SpriteRenderer* sprite = paddle->getComponent<SpriteRenderer>(); sprite && sprite->bounds().w > 0) {
    view.paddleHalf = sprite->bounds().w / 2;
  }
  for (std::string_view tag : {kLeftWallTag, kRightWallTag, kTopWallTag}) {
    const GameObject* wall = scene.findWithTag(tag);
    const Collider2D* collider = wall ? wall->getComponent<Collider2D>() : nullptr;
    if (!collider) continue;
    const Rect b = collider->bounds();
    if (tag[0] == 'L')
      view.left = b.x + b.w;
    else if (tag[0] == 'R')
      view.right = b.x;
    else
      view.top = b.y;
  }

  for (GameObject* ball : scene.findAllWithTag(kBallTag)) {
    Body body;
    if (!solid(*ball, body)) continue;
    if (const Rigidbody2D* rb = ball->getComponent<Rigidbody2D>()) {
      body.velocity = rb->velocity();
      view.ballMass = rb->mass();
    }
    view.ballRadius = body.bounds.w / 2;
    view.balls.push_back(body);
  }
  for (std::string_view tag : kCountableBrickTags) {
    for (GameObject* brick : scene.findAllWithTag(tag)) {
      Body body;
      const SpriteRenderer* sprite = brick->getComponent<SpriteRenderer>();
      // A broken brick stays solid, but unseen, for a moment: not a target.
      if (solid(*brick, body) && (!sprite || sprite->enabled())) view.bricks.push_back(body);
    }
  }
  for (GameObject* grey : scene.findAllWithTag(kGreyBlockTag)) {
    Body body;
    if (solid(*grey, body)) view.greys.push_back(body);
  }

  // Pickups fall by their own motion, not their bodies': their speed is
  // read from how far they fell since the last frame.
  std::vector<std::pair<const GameObject*, float>> heights;
  auto pickups = [&](std::string_view tag, std::vector<Body>& into) {
    for (GameObject* pickup : scene.findAllWithTag(tag)) {
      Body body;
      if (!solid(*pickup, body)) continue;
      body.velocity.y = -kDefaultFallSpeed;
      for (const auto& [object, y] : _pickupHeights) {
        if (object == pickup && dt > 0 && y > body.position.y) body.velocity.y = (body.position.y - y) / dt;
      }
      heights.emplace_back(pickup, body.position.y);
      into.push_back(body);
    }
  };
  for (std::string_view tag : kWantedPickups) pickups(tag, view.wanted);
  pickups(kUnwantedPickup, view.unwanted);
  _pickupHeights = std::move(heights);

  const int left = static_cast<int>(view.bricks.size());
  if (left != _bricksLeft) {
    _bricksLeft = left;
    _sinceProgress = 0;
  } else {
    _sinceProgress += dt;
  }
}

float Autoplayer::chooseGoal(const AutoplayView& view, float paddleSpeed) {
  // The ball that comes down to the paddle first, and how it arrives.
  const Body* first = nullptr;
  Flight landing;
  for (const Body& ball : view.balls) {
    if (ball.velocity.y >= -0.1f || ball.position.y < view.contactY() - view.ballRadius) continue;
    const Flight flight = traceFlight(view, ball.position, ball.velocity, kLandingHorizon, false);
    if (flight.landed && (!first || flight.seconds < landing.seconds)) {
      first = &ball;
      landing = flight;
    }
  }
  if (!first) {
    // Nothing coming down: wait under the lowest ball, or fetch a pickup.
    _metBall = nullptr;
    float goal = view.paddleX, lowest = std::numeric_limits<float>::max();
    for (const Body& ball : view.balls) {
      if (ball.position.y < lowest) {
        lowest = ball.position.y;
        goal = ball.position.x;
      }
    }
    const float spare = view.balls.empty() ? 3.f : std::max(0.f, (lowest - view.contactY()) / 10.f);
    return catchOrDodge(view, goal, goal, spare, paddleSpeed);
  }

  const Vec2 from = landing.end;
  const float inVx = landing.endVx;
  if (first->object != _metBall || std::abs(from.x - _plannedFrom.x) > kReplanDistance ||
      std::abs(inVx - _plannedInVx) > kReplanVx) {
    _metBall = first->object;
    _plannedFrom = from;
    _plannedInVx = inVx;
    planRebound(view, from, inVx, landing.seconds, paddleSpeed);
  }
  if (!_skill.aims) return from.x;
  const float perOffset = view.bend(1, field::kPaddleForceFactor);
  const float offset = std::clamp((_wantVx - inVx) / perOffset, -kMaxAimOffset, kMaxAimOffset);
  float goal = from.x - offset / field::kHitOffsetScale * view.paddleHalf;
  // Too far to get there in time: as near as it can, still meeting the ball.
  const float reach = paddleSpeed * landing.seconds;
  goal = std::clamp(goal, view.paddleX - reach, view.paddleX + reach);
  const float keep = view.paddleHalf * kMaxAimOffset / field::kHitOffsetScale;
  goal = std::clamp(goal, from.x - keep, from.x + keep);
  return catchOrDodge(view, goal, from.x, landing.seconds, paddleSpeed);
}

void Autoplayer::planRebound(const AutoplayView& view, Vec2 from, float inVx, float timeLeft, float paddleSpeed) {
  // Small noise varies the choice between rebounds of about the same worth;
  // after a stall, much more noise makes it try anything.
  const float noise = _sinceProgress > kStallSeconds ? 30.f : 2.f;
  const float perOffset = view.bend(1, field::kPaddleForceFactor);
  const float reach = paddleSpeed * timeLeft + 0.1f;
  float best = -std::numeric_limits<float>::max();
  _wantVx = inVx;  // if nothing can be reached in time: meet it in the middle
  for (float offset = -kMaxAimOffset; offset <= kMaxAimOffset + 1e-3f; offset += kAimStep) {
    const float vx = std::clamp(inVx + offset * perOffset, -kMaxPlannedVx, kMaxPlannedVx);
    if (std::abs(vx) < kMinPlannedVx) continue;
    if (std::abs(from.x - offset / field::kHitOffsetScale * view.paddleHalf - view.paddleX) > reach) continue;
    const Flight flight = traceFlight(view, from, {vx, 10.f}, kReboundHorizon, true);
    // The score grows with the run of bricks a ball breaks before it comes
    // back (above the bricks it breaks one after another); failing a run, dig
    // where the bricks are thinnest, to open the way up.
    float worth = 0;
    if (flight.firstBrick >= 0) {
      worth = 10.f * static_cast<float>(flight.broken) -
              static_cast<float>(std::min(bricksAbove(view, flight.firstBrick), 9));
      // Still up among the bricks when the look ahead ends: the run goes on.
      if (!flight.landed) worth += 15.f;
    }
    worth += _random.range(0.f, noise);
    if (worth > best) {
      best = worth;
      _wantVx = vx;
    }
  }
}

int Autoplayer::bricksAbove(const AutoplayView& view, int brick) const {
  constexpr int kGreyCost = 4;  // a grey above never goes, but may be got round
  const Rect& b = view.bricks[static_cast<size_t>(brick)].bounds;
  const float x = b.x + b.w / 2, r = view.ballRadius;
  auto above = [&](const Body& other) {
    return other.bounds.y > b.y && other.bounds.x < x + r && other.bounds.x + other.bounds.w > x - r;
  };
  return static_cast<int>(std::count_if(view.bricks.begin(), view.bricks.end(), above)) - 1 +
         kGreyCost * static_cast<int>(std::count_if(view.greys.begin(), view.greys.end(), above));
}

float Autoplayer::catchOrDodge(const AutoplayView& view, float goal, float meetX, float timeLeft,
                               float paddleSpeed) const {
  if (!_skill.fetchesPickups) return goal;
  const float catchLine = view.paddleTop;
  // With time to spare, fetch the first wanted pickup that can be had and
  // still leave time to get back to `goal`.
  float soonest = std::numeric_limits<float>::max();
  float fetch = goal;
  for (const Body& pickup : view.wanted) {
    const float t = (pickup.bounds.y - catchLine) / std::max(-pickup.velocity.y, 1.f);
    const float x = pickup.position.x;
    if (t < 0 || t >= timeLeft || t >= soonest) continue;
    if (std::abs(x - view.paddleX) > 0.8f * paddleSpeed * t) continue;
    if (std::abs(goal - x) > 0.8f * paddleSpeed * (timeLeft - t)) continue;
    soonest = t;
    fetch = x;
  }
  if (soonest < std::numeric_limits<float>::max()) return fetch;
  // Keep the paddle clear of a paddle-minus pickup coming down on it, when
  // the ball (coming down at meetX) can still be met off to one side.
  const float keep = view.paddleHalf * kMaxAimOffset / field::kHitOffsetScale;
  for (const Body& pickup : view.unwanted) {
    const float t = (pickup.bounds.y - catchLine) / std::max(-pickup.velocity.y, 1.f);
    const float clear = view.paddleHalf + pickup.bounds.w / 2 + 0.3f;
    if (t < -0.2f || t > timeLeft + 0.5f || std::abs(pickup.position.x - goal) >= clear) continue;
    for (const float side : {clear, -clear}) {
      const float dodge = pickup.position.x + side;
      if (std::abs(dodge - meetX) <= keep) return dodge;
    }
  }
  return goal;
}

// A ball that starts coming down is noticed only after the reaction time
// (until then the paddle stays where it was going); its landing is guessed
// once, off by a normal amount, or now and then misread by more than the
// paddle is wide.
float Autoplayer::guessLanding(const AutoplayView& view, const GameObject* ball, float landingX, float dt) {
  if (!ball) {
    _noticed = nullptr;
    _heldGoal = landingX;
    return landingX;
  }
  if (ball != _noticed) {
    _noticed = ball;
    _noticedFor = 0;
    const float reach = view.paddleHalf + view.ballRadius;
    _guessError = normal() * _skill.landingErrorSd * view.paddleHalf;
    if (_random.value() < _skill.missChance) {
      _guessError = (_random.value() < 0.5f ? -1.f : 1.f) * _random.range(1.2f * reach, 3 * reach);
    }
  }
  _noticedFor += dt;
  if (_noticedFor < _skill.reactionSeconds) return _heldGoal;
  _heldGoal = landingX + _guessError;
  return _heldGoal;
}

// A standard normal draw from the player's own stream (Box-Muller).
float Autoplayer::normal() {
  const float u = std::max(_random.value(), 1e-6f), v = _random.value();
  return std::sqrt(-2 * std::log(u)) * std::cos(6.2831853f * v);
}

}  // namespace bb
