#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Services.h"
#include "platform/render/RecordedFrame.h"

namespace bb {

// The parts of the screen where two recorded frames may differ, in tiles.
// A pixel can only differ if a command that covers it was added, dropped or
// changed: commands both frames share, in the same order, draw it alike.
class FrameDamage {
 public:
  static constexpr int kTile = 32;

  struct Frame {
    const std::vector<std::byte>& bytes;
    const std::vector<RecordedCommand>& commands;
    const std::vector<DamagePiece>& pieces;
  };
  FrameDamage(const Frame& shown, const Frame& next, Screen screen);

  bool none() const { return _damaged == 0; }
  // The damaged share of the screen, 0..1.
  float share() const { return static_cast<float>(_damaged) / static_cast<float>(_tiles.size()); }
  // The damaged tiles as few rectangles, inside the screen.
  std::vector<Rect> rects() const;

 private:
  void add(const DamagePiece& piece);

  Screen _screen;
  int _columns, _rows;
  std::vector<uint8_t> _tiles;
  size_t _damaged = 0;
};

}  // namespace bb
