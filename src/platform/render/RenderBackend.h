#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Services.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Sprite.h"

namespace bb {

class Sprite;

// One textured rectangle in screen pixels (origin top-left, y down).
struct QuadDraw {
  TextureId texture = 0;
  std::optional<Rect> source;  // texture pixels; the whole texture when empty
  Rect dest;                   // screen pixels
  float angleDegrees = 0;      // clockwise on screen, about `center`
  std::optional<Vec2> center;  // relative to dest's top-left; its middle when empty
  bool flipX = false;
  bool flipY = false;
  Color color{1, 1, 1, 1};  // colour modulation, alpha included
  BlendMode blend = BlendMode::Alpha;
};

// What the world and UI passes draw with. The SDL backend implements it over
// SDL_Renderer; the null backend draws nothing (headless runs). All
// coordinates are output pixels, origin top-left, y down.
//
// A frame: beginLightMap / addGlobalLight / addLight / endLightMap,
// beginFrame, world geometry, applyLightMap (multiplied over the world), UI,
// then readPixels (screenshots) before present.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // The renderer in use ("opengl", "opengles2", "software", "null").
  virtual std::string_view driverName() const = 0;
  // Size of the drawable area in pixels (may exceed the window on high-DPI).
  virtual Screen outputSize() const = 0;

  virtual void beginFrame(Color clear) = 0;
  virtual void present() = 0;
  // Starts a frame that draws over the last one presented, for redrawing
  // only what changed; false where the backend does not keep its frames, or
  // has no intact one (nothing drawn yet, a new size).
  virtual bool beginKeptFrame() { return false; }
  // A kept copy of the frame's opaque backdrop, so that a part redrawn over
  // the kept frame starts from it instead of drawing the backdrop again:
  // whether the backend can keep one now, keeping what is drawn so far
  // (false on failure), and copying the part `rect` (whole pixels) of it to
  // the frame (false when none is kept at the frame's size).
  virtual bool canKeepBackdrop() const { return false; }
  virtual bool keepBackdrop() { return false; }
  virtual bool drawBackdrop(Rect /*rect*/) { return false; }

  // The sprite's texture, loaded on first use and cached in the sprite;
  // 0 (logged once) when its file cannot be loaded.
  virtual TextureId texture(const Sprite& sprite) = 0;
  virtual TextureId builtinTexture(BuiltinTexture which) = 0;
  // Frees the sprite's pixels; the next draw loads them again.
  virtual void releaseTexture(const Sprite& sprite) = 0;
  // The page and part of it a texture lives in. Any texture id may be drawn
  // with (the backend maps coordinates itself); batching code maps to the
  // page so that images sharing it go in one call.
  virtual TextureRegion region(TextureId texture) { return {texture}; }

  virtual void drawQuad(const QuadDraw& quad) = 0;
  // Triangles (three indices each) over `texture` (0: plain colour). The
  // batching path: particles, tiles and runs of sprites go through here.
  virtual void drawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                            BlendMode blend) = 0;
  virtual void fillRect(Rect dest, Color color, BlendMode blend = BlendMode::Alpha) = 0;
  // A nine-slice sprite stretched over `dest`: corners keep their size (times
  // `borderScale`), edges stretch one way, the middle both.
  void drawNineSlice(const Sprite& sprite, Rect dest, Color color, float borderScale = 1,
                     BlendMode blend = BlendMode::Alpha);
  // The same with margins other than the sprite's own (skins give their
  // styles borders of their own), scaled per axis.
  void drawNineSlice(const Sprite& sprite, Rect dest, const SpriteBorder& border, Vec2 borderScale, Color color,
                     BlendMode blend = BlendMode::Alpha);

  // Limits drawing to a rectangle until cleared with an empty value.
  virtual void setClipRect(std::optional<Rect> clip) = 0;

  // Size in pixels the text takes with this style (wrapping included).
  virtual Vec2 measureText(std::string_view text, const TextStyle& style) = 0;
  // Draws text inside `box`, placed by the style's alignments.
  virtual void drawText(std::string_view text, const TextStyle& style, Rect box) = 0;

  // The light map: a layer cleared to `ambient` to which lights add
  // (begin, add..., end), then multiplied over everything drawn so far by
  // applyLightMap. Building it before beginFrame lets the frame itself be
  // drawn in one go, which software GL (llvmpipe) needs to stay fast.
  virtual void beginLightMap(Color ambient) = 0;
  virtual void addGlobalLight(Color color) = 0;
  // A light's gradient texture stretched over `dest`, tinted by `color`.
  virtual void addLight(TextureId gradient, Rect dest, Color color) = 0;
  virtual void endLightMap() = 0;
  virtual void applyLightMap() = 0;

  // The frame drawn so far (call before present).
  virtual PixelBuffer readPixels() = 0;
  // Writes the frame drawn so far as a PNG; false (logged) on failure.
  virtual bool savePng(const std::string& path) = 0;
};

}  // namespace bb
