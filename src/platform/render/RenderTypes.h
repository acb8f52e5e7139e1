#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace bb {

// A texture of a render backend; 0 is "no texture" (draws plain colour).
using TextureId = uint32_t;

// Where a texture's pixels are: textures of small sprites share atlas
// pages, so sprites of different art can be drawn in one batch. `texture`
// is the page to draw with, u0..u1 and v0..v1 the part of it (0..1) that
// holds the image.
struct TextureRegion {
  TextureId texture = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  // Every pixel is opaque: drawn without blending when not faded, which is
  // cheaper for full-screen backgrounds.
  bool opaque = false;
  float u(float t) const { return u0 + (u1 - u0) * t; }
  float v(float t) const { return v0 + (v1 - v0) * t; }
};

// How a drawing combines with what is already there. Alpha is straight
// (non-premultiplied) alpha; Additive adds colour x alpha (glows); Multiply
// scales what is there by the source colour (the light map).
enum class BlendMode { Alpha, Additive, Multiply, None };

// Textures every backend can make without any art file.
enum class BuiltinTexture {
  White,           // one opaque white pixel: untextured geometry
  RadialGradient,  // white centre fading to transparent at the rim: lights, soft dots
};

// One corner of batched geometry, laid out like SDL_Vertex so a backend can
// pass arrays through unchanged: position in screen pixels (y down), colour
// modulation, texture coordinates 0..1.
struct Vertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

// Clamped first, so adding a half and truncating rounds to nearest.
inline uint8_t colorByte(float channel) {
  return static_cast<uint8_t>(std::clamp(channel, 0.f, 1.f) * 255.f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}

// A drawn frame read back from a backend: RGBA, 8 bits a channel, rows top
// to bottom.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  Color pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return Color::fromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
  }
};

// The fonts the game ships with (DejaVu).
enum class FontFace { Sans, SansBold, Mono };
enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  FontFace face = FontFace::Sans;
  int pixelSize = 24;
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  // Lines break at words to fit this many pixels; 0 keeps one line per '\n'.
  int wrapWidth = 0;
  // A ring of `outlineColor` this many pixels wide around the glyphs; 0: none.
  int outlinePixels = 0;
  Color outlineColor{0, 0, 0, 1};
  // A copy in `shadowColor` drawn first, shifted by this many pixels
  // (x right, y down); a zero offset draws no shadow.
  Vec2 shadowOffset{};
  Color shadowColor{0, 0, 0, 0.5f};
};

}  // namespace bb
