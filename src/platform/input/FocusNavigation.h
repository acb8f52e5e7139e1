#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace bb {

// Where a keyboard or gamepad focus goes among controls on screen, shared
// by the retained and the immediate-mode interfaces. Rectangles are screen
// pixels (y down).

// Indices of `rects` in reading order: rows top to bottom (a row is centres
// within half a control's height), left to right within a row.
std::vector<size_t> readingOrder(std::span<const Rect> rects);

// The control a move leads to from `current`: for the arrows, the nearest
// one that way, preferring ones in line (distance along the move plus
// twice the distance across it), none when there is nothing that way; for
// Next and Previous, the neighbour in reading order, wrapping around.
std::optional<size_t> focusTarget(std::span<const Rect> rects, size_t current, Input::FocusMove move);

}  // namespace bb
