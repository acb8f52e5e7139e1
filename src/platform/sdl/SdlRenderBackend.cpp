#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlImage.h"
#include "platform/sdl/SdlImagePrefetch.h"
#include "platform/sdl/SdlLightMap.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextures.h"

namespace bb {

// Our vertices go to SDL_RenderGeometry as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
std::atomic<uint32_t> gNextBackendSerial{1};

SDL_BlendMode sdlBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Alpha:
      return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MOD;
    case BlendMode::None:
      return SDL_BLENDMODE_NONE;
  }
  return SDL_BLENDMODE_BLEND;
}

int driverIndex(const std::string& name) {
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

SDL_FRect toSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

bool whole(float v) { return std::abs(v - std::round(v)) < 1e-3f; }

// The drivers to try: the player's SDL_RENDER_DRIVER choice, then ours.
std::vector<std::string> driverOrder(const std::vector<std::string>& ours) {
  std::vector<std::string> order;
  if (const char* chosen = SDL_getenv("SDL_RENDER_DRIVER"); chosen && *chosen) order.emplace_back(chosen);
  for (const std::string& name : ours) {
    if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  }
  return order;
}

// A soft white disc: alpha falls from 1 at the centre to 0 at the rim along
// a smooth curve, so overlapping lights do not show rings.
std::vector<uint8_t> radialGradient(int size) {
  std::vector<uint8_t> alpha(static_cast<size_t>(size) * size);
  const float c = (size - 1) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - c, y - c) / (c + 0.5f);
      const float k = std::clamp(1 - d, 0.f, 1.f);
      alpha[static_cast<size_t>(y) * size + x] = colorByte(k * k * (3 - 2 * k));
    }
  }
  return alpha;
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::create(const SdlRenderOptions& options) {
  std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
  if (!backend->start(options)) return nullptr;
  return backend;
}

void SdlRenderBackend::chooseRasteriserThreads() {
  // Mesa's software GL (llvmpipe) starts a rasteriser thread per core; with
  // frames that mostly redraw a few changed tiles, handing out that little
  // work costs more than it saves. Two threads still keep a whole redraw
  // within a frame. The player's own setting wins.
  SDL_setenv("LP_NUM_THREADS", "2", 0);
}

bool SdlRenderBackend::start(const SdlRenderOptions& options) {
  _serial = gNextBackendSerial++;
  chooseRasteriserThreads();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logProblem(std::string("cannot start video: ") + SDL_GetError());
    return false;
  }
  _videoStarted = true;
  // Textures are filtered when scaled; the hint covers those SDL makes itself.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // SDL only batches draw calls by default when it picked the driver itself;
  // we never touch the GL state behind its back, so batching is safe.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

  Uint32 windowFlags = 0;
  if (options.hidden) windowFlags |= SDL_WINDOW_HIDDEN;
  if (options.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  std::string tried;
  for (const std::string& name : driverOrder(options.drivers)) {
    const int index = driverIndex(name);
    if (index < 0) {
      tried += " " + name + " (not built in)";
      continue;
    }
    const bool software = name == "software";
    // The software renderer draws into the window surface; without this an
    // offscreen window would hand it a GL-backed one.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, windowFlags | (software ? 0 : SDL_WINDOW_OPENGL));
    if (!_window) {
      tried += " " + name + " (" + SDL_GetError() + ")";
      continue;
    }
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, index, flags);
    if (_renderer) break;
    tried += " " + name + " (" + SDL_GetError() + ")";
    SDL_DestroyWindow(_window);
    _window = nullptr;
  }
  if (!_renderer) {
    logProblem("no renderer could start; tried:" + tried);
    return false;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(_renderer, &info);
  _driverName = info.name;
  _textureFormat = preferredTextureFormat(_renderer);
  _textures = std::make_unique<SdlTextures>(_renderer, _textureFormat);
  _lightMap = std::make_unique<SdlLightMap>(_renderer, _textureFormat);
  _text = std::make_unique<SdlTextCache>(_renderer, options.textCacheEntries, _textureFormat);
  if (softwareGl()) _keeping = Keeping::Probing;
  return true;
}

SdlRenderBackend::~SdlRenderBackend() {
  if (_kept) SDL_DestroyTexture(_kept);
  if (_backdrop) SDL_DestroyTexture(_backdrop);
  _text.reset();
  _textures.reset();
  _lightMap.reset();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Screen SdlRenderBackend::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {w, h};
}

// Mesa's software rasterisers copy the back buffer to the window on present
// and leave it as it was, so the next frame can draw over it in place; a
// full-screen copy from a kept texture would cost more than a frame that
// changed little. That is checked on the first frames before it is relied
// on. Other drivers keep the frame in a texture (a GPU copies it for free).
bool SdlRenderBackend::softwareGl() const {
  if (_driverName != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
  return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

void SdlRenderBackend::beginFrame(Color clear) {
  const Screen size = outputSize();
  if (_keeping == Keeping::Texture && (!_kept || size.width != _keptSize.width || size.height != _keptSize.height)) {
    if (_kept) SDL_DestroyTexture(_kept);
    _kept = SDL_CreateTexture(_renderer, _textureFormat, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (_kept) {
      SDL_SetTextureBlendMode(_kept, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(_kept, SDL_ScaleModeNearest);
    } else {
      logProblem(std::string("cannot keep frames; each is drawn whole: ") + SDL_GetError());
    }
  }
  _keptSize = size;
  // Without a kept picture the frame goes straight to the window.
  if (_keeping == Keeping::Texture) {
    _keptIntact = _kept && SDL_SetRenderTarget(_renderer, _kept) == 0;
  } else {
    _keptIntact = _keeping == Keeping::WindowBuffer && SDL_SetRenderTarget(_renderer, nullptr) == 0;
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, colorByte(clear.r), colorByte(clear.g), colorByte(clear.b), 255);
  SDL_RenderClear(_renderer);
}

bool SdlRenderBackend::beginKeptFrame() {
  const Screen size = outputSize();
  if (!_keptIntact || size.width != _keptSize.width || size.height != _keptSize.height) return false;
  return SDL_SetRenderTarget(_renderer, _keeping == Keeping::Texture ? _kept : nullptr) == 0;
}

void SdlRenderBackend::present() {
  if (_keeping == Keeping::Texture && _keptIntact && SDL_GetRenderTarget(_renderer) == _kept) {
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _kept, nullptr, nullptr);
  }
  _lightMap->frameShown();
  if (_keeping != Keeping::Probing) {
    SDL_RenderPresent(_renderer);
    return;
  }
  // A row across the middle must read the same after present as before.
  const Screen size = outputSize();
  const SDL_Rect row{0, size.height / 2, size.width, 1};
  std::vector<uint32_t> before(static_cast<size_t>(size.width)), after(before.size());
  SDL_RenderSetClipRect(_renderer, nullptr);
  const bool read = SDL_RenderReadPixels(_renderer, &row, SDL_PIXELFORMAT_RGBA32, before.data(), size.width * 4) == 0;
  SDL_RenderPresent(_renderer);
  const bool kept = read &&
                    SDL_RenderReadPixels(_renderer, &row, SDL_PIXELFORMAT_RGBA32, after.data(), size.width * 4) == 0 &&
                    before == after;
  if (!kept) {
    _keeping = Keeping::Texture;
    _keptIntact = false;
  } else if (++_probed == kProbeFrames) {
    _keeping = Keeping::WindowBuffer;
    _keptIntact = false;  // the next frame is drawn whole, in its new home
  }
}

// Read back in bands, so that the copy on its way holds a band of pixels
// rather than a screen of them. The pixels read are those the frame shows,
// so a part copied back is the same picture as the backdrop drawn there.
bool SdlRenderBackend::keepBackdrop() {
  const Screen size = outputSize();
  if (!canKeepBackdrop() || !_keptIntact || SDL_BYTESPERPIXEL(_textureFormat) != 4) return false;
  if (!_backdrop || size.width != _backdropSize.width || size.height != _backdropSize.height) {
    if (_backdrop) SDL_DestroyTexture(_backdrop);
    _backdrop = SDL_CreateTexture(_renderer, _textureFormat, SDL_TEXTUREACCESS_STATIC, size.width, size.height);
    _backdropSize = size;
    if (!_backdrop) {
      logProblem(std::string("cannot keep the backdrop; it is drawn with each change: ") + SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(_backdrop, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_backdrop, SDL_ScaleModeNearest);
  }
  constexpr int kBand = 64;
  std::vector<uint32_t> band(static_cast<size_t>(size.width) * kBand);
  for (int y = 0; y < size.height; y += kBand) {
    const SDL_Rect rows{0, y, size.width, std::min(kBand, size.height - y)};
    if (SDL_RenderReadPixels(_renderer, &rows, _textureFormat, band.data(), size.width * 4) != 0 ||
        SDL_UpdateTexture(_backdrop, &rows, band.data(), size.width * 4) != 0) {
      logProblem(std::string("cannot keep the backdrop; it is drawn with each change: ") + SDL_GetError());
      SDL_DestroyTexture(_backdrop);
      _backdrop = nullptr;
      return false;
    }
  }
  return true;
}

bool SdlRenderBackend::drawBackdrop(Rect rect) {
  const Screen size = outputSize();
  if (!_backdrop || size.width != _backdropSize.width || size.height != _backdropSize.height) return false;
  const SDL_Rect part{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
                      static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h))};
  return SDL_RenderCopy(_renderer, _backdrop, &part, &part) == 0;
}

// Drawn at its own size on whole pixels, each output pixel lands on a
// texel's centre, where linear filtering gives that texel: nearest gives
// the same picture for less work (software GL then copies rows). Anything
// scaled, turned or between pixels keeps linear filtering.
bool SdlRenderBackend::pixelForPixel(int sourceWidth, int sourceHeight, const SDL_FRect& dest) const {
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
  return scaleX == 1 && scaleY == 1 && whole(dest.x) && whole(dest.y) &&
         std::abs(dest.w - static_cast<float>(sourceWidth)) < 1e-3f &&
         std::abs(dest.h - static_cast<float>(sourceHeight)) < 1e-3f;
}

void SdlRenderBackend::setFontPrefetch(FontPrefetch* fonts) { _text->setFontPrefetch(fonts); }
void SdlRenderBackend::adoptText(TextPrefetch& prepared) { _text->adopt(prepared); }

bool SdlRenderBackend::holds(const Sprite& sprite) const { return sprite.textureSlot().backend == _serial; }

TextureId SdlRenderBackend::texture(const Sprite& sprite) {
  Sprite::TextureSlot& slot = sprite.textureSlot();
  if (slot.backend == _serial) return slot.id;
  std::optional<DecodedImage> image = _prefetch ? _prefetch->take(sprite.path()) : std::nullopt;
  if (!image) {
    image = loadPng(sprite.path());
  } else if (!image->pixels) {
    logProblem(image->error);
  }
  // A failed load is remembered as id 0, so it is reported once, not per frame.
  slot = {_serial, image->pixels ? _textures->add(image->pixels.get(), image->opaque) : 0};
  return slot.id;
}

TextureId SdlRenderBackend::builtinTexture(BuiltinTexture which) {
  TextureId& id = _builtins[static_cast<int>(which)];
  if (id) return id;
  SurfacePtr pixels;
  switch (which) {
    case BuiltinTexture::White: {
      const uint8_t opaque = 255;
      pixels = makeAlphaSurface(1, 1, &opaque);
      break;
    }
    case BuiltinTexture::RadialGradient: {
      constexpr int kSize = 128;
      pixels = makeAlphaSurface(kSize, kSize, radialGradient(kSize).data());
      break;
    }
  }
  if (pixels) id = _textures->add(pixels.get(), which == BuiltinTexture::White);
  return id;
}

void SdlRenderBackend::releaseTexture(const Sprite& sprite) {
  Sprite::TextureSlot& slot = sprite.textureSlot();
  if (slot.backend != _serial) return;
  _textures->release(slot.id);
  slot = {};
}

TextureRegion SdlRenderBackend::region(TextureId texture) {
  const SdlTextures::Entry* entry = _textures->find(texture);
  return entry ? entry->region : TextureRegion{texture};
}

void SdlRenderBackend::drawQuad(const QuadDraw& quad) {
  const SdlTextures::Entry* entry =
      _textures->find(quad.texture ? quad.texture : builtinTexture(BuiltinTexture::White));
  if (!entry) return;
  SDL_Texture* texture = entry->texture;
  // Blending an opaque image at full alpha changes nothing but the cost.
  const bool solid = entry->region.opaque && quad.blend == BlendMode::Alpha && quad.color.a >= 1;
  SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : sdlBlend(quad.blend));
  SDL_SetTextureColorMod(texture, colorByte(quad.color.r), colorByte(quad.color.g), colorByte(quad.color.b));
  SDL_SetTextureAlphaMod(texture, colorByte(quad.color.a));
  // Source pixels are the image's own; packed images sit inside a page.
  SDL_Rect source{entry->x, entry->y, entry->width, entry->height};
  if (quad.source) {
    source = {entry->x + static_cast<int>(std::lround(quad.source->x)),
              entry->y + static_cast<int>(std::lround(quad.source->y)), static_cast<int>(std::lround(quad.source->w)),
              static_cast<int>(std::lround(quad.source->h))};
  }
  const SDL_FRect dest = toSdl(quad.dest);
  setTextureFilter(_renderer, texture,
                   !pixelForPixel(source.w, source.h, dest) || std::fmod(quad.angleDegrees, 360.f) != 0);
  SDL_FPoint center{quad.dest.w * 0.5f, quad.dest.h * 0.5f};
  if (quad.center) center = {quad.center->x, quad.center->y};
  const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(_renderer, texture, &source, &dest, quad.angleDegrees, &center,
                    static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

void SdlRenderBackend::drawGeometry(TextureId textureId, std::span<const Vertex> vertices, std::span<const int> indices,
                                    BlendMode blend) {
  if (vertices.empty() || indices.empty()) return;
  const SdlTextures::Entry* entry = _textures->find(textureId ? textureId : builtinTexture(BuiltinTexture::White));
  if (!entry) return;
  if (entry->packed) {
    // Coordinates over the image become coordinates over its page.
    _mapped.assign(vertices.begin(), vertices.end());
    for (Vertex& v : _mapped) {
      v.u = entry->region.u(v.u);
      v.v = entry->region.v(v.v);
    }
    vertices = _mapped;
  }
  // Batches are of sprites placed in the world, scaled and turned.
  setTextureFilter(_renderer, entry->texture, true);
  SDL_SetTextureBlendMode(entry->texture, sdlBlend(blend));
  SDL_RenderGeometry(_renderer, entry->texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderBackend::fillRect(Rect dest, Color color, BlendMode blend) {
  SDL_SetRenderDrawBlendMode(_renderer, sdlBlend(blend));
  SDL_SetRenderDrawColor(_renderer, colorByte(color.r), colorByte(color.g), colorByte(color.b), colorByte(color.a));
  const SDL_FRect rect = toSdl(dest);
  SDL_RenderFillRectF(_renderer, &rect);
}

void SdlRenderBackend::setClipRect(std::optional<Rect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const SDL_Rect rect{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                      static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
  SDL_RenderSetClipRect(_renderer, &rect);
}

Vec2 SdlRenderBackend::measureText(std::string_view text, const TextStyle& style) {
  return _text->measure(text, style);
}

void SdlRenderBackend::drawText(std::string_view text, const TextStyle& style, Rect box) {
  const SdlTextCache::Entry* glyphs = _text->get(text, style, false);
  if (!glyphs) return;
  const float w = static_cast<float>(glyphs->width), h = static_cast<float>(glyphs->height);
  float x = box.x, y = box.y;
  if (style.align == TextAlign::Center) x += (box.w - w) * 0.5f;
  if (style.align == TextAlign::Right) x += box.w - w;
  if (style.verticalAlign == TextVerticalAlign::Middle) y += (box.h - h) * 0.5f;
  if (style.verticalAlign == TextVerticalAlign::Bottom) y += box.h - h;
  // Whole pixels keep the glyphs as sharp as they were rasterised.
  x = std::round(x);
  y = std::round(y);

  // Each texture covers only its text's ink, placed where it lies in the box.
  auto blit = [&](const SdlTextCache::Entry& entry, float px, float py, Color color) {
    SDL_Texture* texture = entry.texture;
    if (!texture) return;
    SDL_SetTextureColorMod(texture, colorByte(color.r), colorByte(color.g), colorByte(color.b));
    SDL_SetTextureAlphaMod(texture, colorByte(color.a));
    const SDL_FRect dest{px + static_cast<float>(entry.inkX), py + static_cast<float>(entry.inkY),
                         static_cast<float>(entry.inkWidth), static_cast<float>(entry.inkHeight)};
    setTextureFilter(_renderer, texture, !pixelForPixel(entry.inkWidth, entry.inkHeight, dest));
    SDL_RenderCopyF(_renderer, texture, nullptr, &dest);
  };
  if (style.shadowOffset.x != 0 || style.shadowOffset.y != 0) {
    blit(*glyphs, x + style.shadowOffset.x, y + style.shadowOffset.y, style.shadowColor);
  }
  if (style.outlinePixels > 0) {
    if (const SdlTextCache::Entry* ring = _text->get(text, style, true)) {
      // The outlined rendering is wider by the outline on every side.
      const float o = static_cast<float>(style.outlinePixels);
      blit(*ring, x - o, y - o, style.outlineColor);
      glyphs = _text->get(text, style, false);  // the ring may have evicted it
      if (!glyphs) return;
    }
  }
  blit(*glyphs, x, y, style.color);
}

void SdlRenderBackend::beginLightMap(Color ambient) { _lightMap->begin(outputSize(), ambient); }
void SdlRenderBackend::addGlobalLight(Color color) { _lightMap->addGlobal(color); }

void SdlRenderBackend::addLight(TextureId gradient, Rect dest, Color color) {
  if (const SdlTextures::Entry* entry = _textures->find(gradient)) {
    _lightMap->add(entry->texture, entry->region, dest, color);
  }
}

void SdlRenderBackend::endLightMap() { _lightMap->end(); }
void SdlRenderBackend::applyLightMap() { _lightMap->apply(); }

PixelBuffer SdlRenderBackend::readPixels() {
  PixelBuffer image;
  const Screen out = outputSize();
  image.width = out.width;
  image.height = out.height;
  image.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  // Once presented, the window's buffer is undefined; the kept frame holds
  // what was shown.
  const bool presented = _keeping == Keeping::Texture && _keptIntact && SDL_GetRenderTarget(_renderer) == nullptr;
  if (presented) SDL_SetRenderTarget(_renderer, _kept);
  const int read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), out.width * 4);
  if (presented) SDL_SetRenderTarget(_renderer, nullptr);
  if (read != 0) {
    logProblem(std::string("cannot read the frame back: ") + SDL_GetError());
    return {};
  }
  return image;
}

void SdlRenderBackend::finish() {
  // Reading a pixel back is the one portable way SDL offers to wait.
  const SDL_Rect one{0, 0, 1, 1};
  uint32_t pixel = 0;
  SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

bool SdlRenderBackend::savePng(const std::string& path) { return savePngImage(readPixels(), path); }

}  // namespace bb
