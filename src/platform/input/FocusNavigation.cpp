/*
 * Chooses which control gets the focus, working on the centres of the rectangles and returning
 * indices into the caller's list. Next and Previous step through the reading order, while the
 * arrows score every other control and keep the lowest score.
 */
#include "platform/input/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bb {
namespace {
Vec2 centre(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
}  // namespace

std::vector<size_t> readingOrder(std::span<const Rect> rects) {
  std::vector<size_t> order(rects.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Vec2 ca = centre(rects[a]), cb = centre(rects[b]);
    // Heights of 40 and 20 give a tolerance of 10, so centres 8 apart vertically share a row and x
    // decides.
    const float rowTolerance = std::min(rects[a].h, rects[b].h) / 2;
    if (std::abs(ca.y - cb.y) > rowTolerance) return ca.y < cb.y;
    return ca.x < cb.x;
  });
  return order;
}

std::optional<size_t> focusTarget(std::span<const Rect> rects, size_t current, Input::FocusMove move) {
  using enum Input::FocusMove;
  // This also covers an empty list, so the modulo below never divides by zero.
  if (current >= rects.size()) return std::nullopt;
  if (move == Next || move == Previous) {
    const std::vector<size_t> order = readingOrder(rects);
    const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), current) - order.begin());
    const size_t n = order.size();
    // Adding n - 1 avoids going below zero in unsigned arithmetic: from 0 of 4, Previous gives 3.
    return order[move == Next ? (at + 1) % n : (at + n - 1) % n];
  }
  const Vec2 origin = centre(rects[current]);
  std::optional<size_t> best;
  float bestScore = std::numeric_limits<float>::max();
  for (size_t i = 0; i < rects.size(); ++i) {
    if (i == current) continue;
    const Vec2 d = centre(rects[i]) - origin;
    float along = 0, across = 0;
    switch (move) {
      case Right:
        along = d.x, across = d.y;
        break;
      case Left:
        along = -d.x, across = d.y;
        break;
      case Down:
        along = d.y, across = d.x;
        break;
      case Up:
        along = -d.y, across = d.x;
        break;
      default:
        return std::nullopt;
    }
    // Skips controls behind the origin or at most one pixel ahead.
    if (along <= 1) continue;
    // A control 100 ahead and 10 across scores 120 and beats one 60 ahead and 40 across, at 140.
    // On a tie the lower index stays.
    const float score = along + 2 * std::abs(across);
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

}  // namespace bb
