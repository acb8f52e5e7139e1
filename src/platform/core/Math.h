#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace bb {

// Plain value types in world units (x right, y up). 32-bit reals throughout,
// as the game's arithmetic is specified in single precision.
struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  Vec2 xy() const { return {x, y}; }
};

// RGBA, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  static Color fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

// Axis-aligned rectangle: x, y is the lower-left corner in world space, or
// the top-left corner in screen space (where y grows downwards).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  friend bool operator==(Rect, Rect) = default;
};

// What `a` keeps inside `clip` (all of it without a clip); none when they do
// not overlap.
inline std::optional<Rect> intersect(Rect a, std::optional<Rect> clip) {
  if (!clip) return a;
  const float x0 = std::max(a.x, clip->x), y0 = std::max(a.y, clip->y);
  const float x1 = std::min(a.x + a.w, clip->x + clip->w), y1 = std::min(a.y + a.h, clip->y + clip->h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

inline constexpr float kDegToRad = 3.14159265358979f / 180.f;

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Rotates v counter-clockwise by `degrees` about the z axis.
inline Vec2 rotated(Vec2 v, float degrees) {
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace bb
