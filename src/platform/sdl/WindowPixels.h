#pragma once
#include <cmath>

#include "platform/core/Math.h"

namespace bb {

// A window's two sizes: the points SDL reports the window and the mouse in,
// and the pixels of what is drawn. They differ on a high-DPI screen (a
// phone's browser draws 2.6 pixels to the point); the game lays out, draws
// and reads every position in drawn pixels.
struct WindowPixels {
  int windowWidth = 1;  // points
  int windowHeight = 1;
  int drawnWidth = 1;  // pixels
  int drawnHeight = 1;

  // The same size in both: a screen without scaling.
  static WindowPixels unscaled(int width, int height) { return {width, height, width, height}; }

  // A mouse position in window points.
  Vec2 fromWindow(float x, float y) const {
    return {x * static_cast<float>(drawnWidth) / static_cast<float>(windowWidth),
            y * static_cast<float>(drawnHeight) / static_cast<float>(windowHeight)};
  }
  // A finger position as SDL gives it, 0 to 1 across the window.
  Vec2 fromNormalised(float x, float y) const {
    return {x * static_cast<float>(drawnWidth), y * static_cast<float>(drawnHeight)};
  }
  // The window took a new size in points; the drawing keeps its scale.
  WindowPixels resizedTo(int width, int height) const {
    const auto scaled = [](int points, int drawn, int was) {
      return static_cast<int>(std::lround(static_cast<double>(points) * drawn / was));
    };
    return {width, height, scaled(width, drawnWidth, windowWidth), scaled(height, drawnHeight, windowHeight)};
  }
};

}  // namespace bb
