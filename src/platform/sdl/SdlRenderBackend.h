#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace bb {

class FontPrefetch;
class SdlTextCache;
class TextPrefetch;
class SdlTextures;
class SdlLightMap;
class SdlImagePrefetch;

struct SdlRenderOptions {
  std::string title;
  int width = 1280;
  int height = 720;
  bool hidden = false;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  bool highDpi = true;
  // Renderer drivers tried in order; the first that starts is used. A
  // driver named by the SDL_RENDER_DRIVER environment variable goes first.
  std::vector<std::string> drivers = {"opengl", "opengles2", "software"};
  // Text textures kept for reuse (least recently drawn go first); their
  // pixels are held to SdlTextCache::kDefaultBytes as well.
  size_t textCacheEntries = 256;
};

// The RenderBackend over SDL_Renderer. Owns the window and the renderer;
// textures are made from a sprite's PNG on first use (with the colour of
// transparent pixels bled from their neighbours, so linear filtering shows
// no dark fringes), small ones packed into shared pages. Headless runs use SDL_VIDEODRIVER=offscreen: GL then
// goes through EGL, and the software renderer is used when GL is missing.
class SdlRenderBackend : public RenderBackend {
 public:
  // Null (problem logged) when no window or renderer could be made.
  static std::unique_ptr<SdlRenderBackend> create(const SdlRenderOptions& options = {});
  // Sets Mesa's software rasteriser threads in the environment, which
  // create() does too; a program with other threads calls it before they
  // start, since setting a variable may move the environment under a
  // thread that reads it.
  static void chooseRasteriserThreads();
  ~SdlRenderBackend() override;

  SDL_Window* window() const { return _window; }
  SDL_Renderer* renderer() const { return _renderer; }
  // Images are taken from `images` when it decoded them ahead (null: none).
  void setPrefetch(SdlImagePrefetch* images) { _prefetch = images; }
  void setFontPrefetch(FontPrefetch* fonts);
  // Text rendered ahead (the first frame's) joins the text cache.
  void adoptText(TextPrefetch& prepared);
  // Whether the sprite's pixels are loaded here (or failed to load).
  bool holds(const Sprite& sprite) const;

  std::string_view driverName() const override { return _driverName; }
  Screen outputSize() const override;

  // Frames are drawn into a kept picture (a texture that present() copies
  // to the window, or the window's own buffer where the driver keeps it),
  // so that the next frame may redraw only what changed.
  void beginFrame(Color clear) override;
  bool beginKeptFrame() override;
  void present() override;
  // Where the frame is drawn in the window's own buffer (software GL), the
  // backdrop is read back from it into a texture.
  bool canKeepBackdrop() const override { return _keeping == Keeping::WindowBuffer; }
  bool keepBackdrop() override;
  bool drawBackdrop(Rect rect) override;

  TextureId texture(const Sprite& sprite) override;
  TextureId builtinTexture(BuiltinTexture which) override;
  void releaseTexture(const Sprite& sprite) override;
  TextureRegion region(TextureId texture) override;

  void drawQuad(const QuadDraw& quad) override;
  void drawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                    BlendMode blend) override;
  void fillRect(Rect dest, Color color, BlendMode blend = BlendMode::Alpha) override;
  void setClipRect(std::optional<Rect> clip) override;

  Vec2 measureText(std::string_view text, const TextStyle& style) override;
  void drawText(std::string_view text, const TextStyle& style, Rect box) override;

  void beginLightMap(Color ambient) override;
  void addGlobalLight(Color color) override;
  void addLight(TextureId gradient, Rect dest, Color color) override;
  void endLightMap() override;
  void applyLightMap() override;

  // The frame drawn so far, or after present() the one presented.
  PixelBuffer readPixels() override;
  // Waits until everything drawn so far has reached the frame. A headless
  // GL surface may never be shown, and software GL then defers (or skips)
  // the drawing; benchmarks call this to time the real work.
  void finish();
  bool savePng(const std::string& path) override;

 private:
  SdlRenderBackend() = default;
  bool start(const SdlRenderOptions& options);

  // Whether a draw of that many source pixels to `dest` maps them one to one.
  bool pixelForPixel(int sourceWidth, int sourceHeight, const SDL_FRect& dest) const;

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::string _driverName;
  uint32_t _textureFormat = 0;  // an SDL_PixelFormatEnum
  uint32_t _serial = 0;         // tells sprites' cached textures of this backend from others'
  std::unique_ptr<SdlTextures> _textures;
  TextureId _builtins[2] = {0, 0};
  std::vector<Vertex> _mapped;  // geometry of a packed image, mapped to its page
  std::unique_ptr<SdlTextCache> _text;
  SdlImagePrefetch* _prefetch = nullptr;

  std::unique_ptr<SdlLightMap> _lightMap;
  // Where the last frame is kept for the next to draw over.
  enum class Keeping { Texture, Probing, WindowBuffer };
  static constexpr int kProbeFrames = 3;
  bool softwareGl() const;
  Keeping _keeping = Keeping::Texture;
  int _probed = 0;
  SDL_Texture* _kept = nullptr;  // the picture frames are drawn into
  Screen _keptSize{0, 0};
  bool _keptIntact = false;  // holds a whole frame of the current size
  SDL_Texture* _backdrop = nullptr;
  Screen _backdropSize{0, 0};
  bool _videoStarted = false;
};

}  // namespace bb
