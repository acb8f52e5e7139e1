/*
 * Predicts where a ball goes by stepping from bounce to bounce instead of simulating frames. Each
 * turn of traceFlight finds the nearest thing ahead, jumps there, records time and place in the
 * Flight, and reflects one velocity component. The view is only read, so one snapshot can serve
 * many trial rebounds.
 */
#include "autoplay/AutoplayerFlight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "play/FieldRules.h"

namespace bb {
namespace {

constexpr int kMaxBounces = 48;

// When a point moving from p at v enters box r (grown by `grow`), and
// across which axis (0 x, 1 y); none when it does not, or starts inside.
struct Entry {
  float t = std::numeric_limits<float>::max();
  int axis = -1;
};

// Slab test: the path is inside the box while it is between both pairs of faces, from the latest
// entry to the earliest exit. A ball that has just bounced off a face and is leaving gets a
// negative entry time, so it doesn't hit the same box again.
Entry enter(Vec2 p, Vec2 v, const Rect& r, float grow) {
  const float lo[2] = {r.x - grow, r.y - grow};
  const float hi[2] = {r.x + r.w + grow, r.y + r.h + grow};
  const float pos[2] = {p.x, p.y};
  const float vel[2] = {v.x, v.y};
  float tEnter = -std::numeric_limits<float>::max(), tExit = std::numeric_limits<float>::max();
  int axis = -1;
  for (int a = 0; a < 2; ++a) {
    if (std::abs(vel[a]) < 1e-6f) {
      if (pos[a] <= lo[a] || pos[a] >= hi[a]) return {};
      continue;
    }
    float t0 = (lo[a] - pos[a]) / vel[a], t1 = (hi[a] - pos[a]) / vel[a];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tEnter) {
      tEnter = t0;
      axis = a;
    }
    tExit = std::min(tExit, t1);
  }
  if (tEnter > tExit || tEnter < 0 || axis < 0) return {};
  return {tEnter, axis};
}

}  // namespace

float AutoplayView::bend(float offset, float forcePerOffset) const {
  return forcePerOffset * offset * Time::kFixedStep / std::max(ballMass, 1e-4f);
}

Flight traceFlight(const AutoplayView& view, Vec2 from, Vec2 velocity, float maxSeconds, bool breaking) {
  Flight flight;
  std::vector<bool> gone(breaking ? view.bricks.size() : 0, false);
  Vec2 p = from, v = velocity;
  const float r = view.ballRadius;
  // Bounces only flip the sign of v.y, so this stays the vertical speed for the whole flight.
  const float speed = std::abs(velocity.y);  // the speed rule caps the sideways speed at the vertical one
  for (int bounce = 0; bounce < kMaxBounces && flight.seconds < maxSeconds; ++bounce) {
    // The nearest of: a side wall, the top wall, the paddle's line, a brick.
    float t = std::numeric_limits<float>::max();
    int axis = -1;
    enum class What { Wall, Paddle, Grey, Brick } what = What::Wall;
    int index = -1;
    if (v.x > 0) t = (view.maxX() - p.x) / v.x, axis = 0;
    if (v.x < 0) t = (view.minX() - p.x) / v.x, axis = 0;
    // In an exact corner the side wall wins the tie; the top wall then follows on the next turn
    // with t = 0.
    if (v.y > 0 && (view.top - r - p.y) / v.y < t) t = (view.top - r - p.y) / v.y, axis = 1;
    if (v.y < 0 && (view.contactY() - p.y) / v.y < t) {
      t = (view.contactY() - p.y) / v.y;
      axis = 1;
      what = What::Paddle;
    }
    for (size_t i = 0; i < view.greys.size(); ++i) {
      const Entry e = enter(p, v, view.greys[i].bounds, r);
      if (e.t < t) t = e.t, axis = e.axis, what = What::Grey, index = static_cast<int>(i);
    }
    for (size_t i = 0; i < view.bricks.size(); ++i) {
      if (breaking && gone[i]) continue;
      const Entry e = enter(p, v, view.bricks[i].bounds, r);
      if (e.t < t) t = e.t, axis = e.axis, what = What::Brick, index = static_cast<int>(i);
    }
    if (axis < 0) break;
    // A ball already slightly below the paddle's line gives a negative time; at zero it lands
    // where it is.
    t = std::max(t, 0.f);
    p = p + v * t;
    flight.seconds += t;
    flight.end = p;
    flight.endVx = v.x;
    if (what == What::Paddle) {
      flight.landed = true;
      return flight;
    }
    if (what == What::Brick && breaking) {
      if (flight.firstBrick < 0) flight.firstBrick = index;
      ++flight.broken;
      gone[static_cast<size_t>(index)] = true;
    }
    if (axis == 0)
      v.x = -v.x;
    else
      v.y = -v.y;
    if (what == What::Grey) {
      const Rect& b = view.greys[static_cast<size_t>(index)].bounds;
      // Half way from the centre to the right edge gives half of kHitOffsetScale.
      const float offset = (p.x - (b.x + b.w / 2)) / (b.w / 2) * field::kHitOffsetScale;
      v.x = std::clamp(v.x + view.bend(offset, field::kGreyBlockForceFactor), -speed, speed);
    }
  }
  return flight;
}

}  // namespace bb
