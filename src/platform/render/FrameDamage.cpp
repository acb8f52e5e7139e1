/*
 * Compares two recorded frames and marks the screen tiles touched by pieces that have no match.
 * The constructor does all the comparing and fills the grid through add; rects only reads it, so
 * an instance describes one fixed pair of frames. The grid is rounded up to cover the screen's
 * edges, and rects trims the overhang.
 */
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace bb {

// Pieces are paired in order: first the common start and end, then, in
// between, each command of the next frame with the earliest like command of
// the shown one after the last pair. Whatever is left unpaired is damage.
FrameDamage::FrameDamage(const Frame& shown, const Frame& next, Screen screen)
    : _screen(screen),
      _columns(std::max(1, (screen.width + kTile - 1) / kTile)),
      _rows(std::max(1, (screen.height + kTile - 1) / kTile)),
      _tiles(static_cast<size_t>(_columns) * static_cast<size_t>(_rows), 0) {
  const auto& a = shown.pieces;
  const auto& b = next.pieces;
  auto same = [&](size_t i, size_t j) {
    return samePiece(shown.bytes, shown.commands, a[i], next.bytes, next.commands, b[j]);
  };
  size_t head = 0;
  while (head < a.size() && head < b.size() && same(head, head)) ++head;
  size_t tail = 0;
  // Subtracting head keeps the common end from reusing pieces of the common start: for A B B
  // against A B, head is 2 and tail stays 0, leaving one B as damage.
  while (tail < a.size() - head && tail < b.size() - head && same(a.size() - 1 - tail, b.size() - 1 - tail)) {
    ++tail;
  }
  const size_t aEnd = a.size() - tail, bEnd = b.size() - tail;

  std::unordered_map<uint64_t, std::vector<size_t>> byHash;
  for (size_t i = head; i < aEnd; ++i) byHash[a[i].hash].push_back(i);
  std::vector<bool> paired(a.size(), false);
  size_t after = head;  // shown commands before this are passed
  for (size_t j = head; j < bEnd; ++j) {
    bool found = false;
    // The hash only narrows the search; same decides.
    if (auto it = byHash.find(b[j].hash); it != byHash.end()) {
      for (size_t i : it->second) {
        if (i < after || !same(i, j)) continue;
        paired[i] = true;
        // Pairs never cross, because order affects the picture: for A B against B A, B pairs and
        // both places of A are damaged.
        after = i + 1;
        found = true;
        break;
      }
    }
    if (!found) add(b[j]);
  }
  for (size_t i = head; i < aEnd; ++i) {
    // Dropped pieces count where they used to be, so a moved one damages its old and new places.
    if (!paired[i]) add(a[i]);
  }
}

void FrameDamage::add(const DamagePiece& piece) {
  if (!piece.bounds) return;
  const Rect& r = *piece.bounds;
  const int c0 = std::max(0, static_cast<int>(std::floor(r.x / kTile)));
  const int r0 = std::max(0, static_cast<int>(std::floor(r.y / kTile)));
  const int c1 = std::min(_columns - 1, static_cast<int>(std::floor((r.x + r.w) / kTile)));
  // An edge exactly on a tile border takes in the next tile: x 40 and width 24 mark columns 1 and
  // 2. A piece wholly off the screen gives an empty range.
  const int r1 = std::min(_rows - 1, static_cast<int>(std::floor((r.y + r.h) / kTile)));
  for (int y = r0; y <= r1; ++y) {
    for (int x = c0; x <= c1; ++x) {
      uint8_t& tile = _tiles[static_cast<size_t>(y) * static_cast<size_t>(_columns) + static_cast<size_t>(x)];
      // Overlapping pieces count a tile once, which keeps share within 1.
      if (!tile) ++_damaged;
      tile = 1;
    }
  }
}

// Runs of damaged tiles along each row, joined with the same run of the
// rows below.
std::vector<Rect> FrameDamage::rects() const {
  struct Run {
    int x0, x1, y0, y1;  // tiles, ends exclusive
  };
  std::vector<Run> done, open;
  for (int y = 0; y < _rows; ++y) {
    std::vector<Run> row;
    for (int x = 0; x < _columns;) {
      if (!_tiles[static_cast<size_t>(y) * static_cast<size_t>(_columns) + static_cast<size_t>(x)]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < _columns && _tiles[static_cast<size_t>(y) * static_cast<size_t>(_columns) + static_cast<size_t>(x)])
        ++x;
      row.push_back({start, x, y, y + 1});
    }
    std::vector<Run> still;
    for (Run& run : row) {
      // Only a run with exactly the same columns is extended downwards; any other starts a new
      // rectangle.
      auto above =
          std::find_if(open.begin(), open.end(), [&](const Run& o) { return o.x0 == run.x0 && o.x1 == run.x1; });
      if (above != open.end()) {
        run.y0 = above->y0;
        open.erase(above);
      }
      still.push_back(run);
    }
    // What is left in open did not continue into this row and is finished.
    done.insert(done.end(), open.begin(), open.end());
    open = std::move(still);
  }
  done.insert(done.end(), open.begin(), open.end());

  std::vector<Rect> rects;
  const auto w = static_cast<float>(_screen.width), h = static_cast<float>(_screen.height);
  for (const Run& run : done) {
    const float x0 = static_cast<float>(run.x0 * kTile), y0 = static_cast<float>(run.y0 * kTile);
    // On a screen 100 wide, the last column starts at 96 and is cut to a width of 4.
    rects.push_back({x0, y0, std::min(w, static_cast<float>(run.x1 * kTile)) - x0,
                     std::min(h, static_cast<float>(run.y1 * kTile)) - y0});
  }
  return rects;
}

}  // namespace bb
