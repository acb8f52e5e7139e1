#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/sdl/FontFiles.h"
#include "platform/sdl/SdlImage.h"

namespace bb {
namespace {
// The families asked of fontconfig (Debian's fonts-dejavu-core has them).
struct FaceName {
  const char* family;
  bool bold;
};

FaceName nameOf(FontFace face) {
  switch (face) {
    case FontFace::Sans:
      return {"DejaVu Sans", false};
    case FontFace::SansBold:
      return {"DejaVu Sans", true};
    case FontFace::Mono:
      return {"DejaVu Sans Mono", false};
  }
  return {"DejaVu Sans", false};
}

int wrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

bool multiLine(std::string_view text, const TextStyle& style) {
  return style.wrapWidth > 0 || text.find('\n') != std::string_view::npos;
}

size_t bytesOf(const SdlTextCache::Entry& entry) { return static_cast<size_t>(entry.inkWidth) * entry.inkHeight * 4; }

// The smallest rectangle of `surface` holding every pixel with any alpha,
// grown by one clear pixel on each side (what filtering reads beyond an
// edge when the text is drawn scaled) and kept within the surface; empty
// when no pixel shows. Surfaces of other than 32-bit pixels are kept whole.
SDL_Rect inkBounds(SDL_Surface* surface) {
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0) return whole;
  const uint32_t alpha = surface->format->Amask;
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & alpha) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  SDL_UnlockSurface(surface);
  if (right < 0) return {0, 0, 0, 0};
  left = std::max(left - 1, 0);
  top = std::max(top - 1, 0);
  right = std::min(right + 1, surface->w - 1);
  bottom = std::min(bottom + 1, surface->h - 1);
  return {left, top, right - left + 1, bottom - top + 1};
}

// SDL_ttf is started once for the program and stays so: a worker may open
// fonts (TextPrefetch) while the main thread makes its text cache.
bool ttfStarted() {
  static const bool started = TTF_Init() == 0;
  return started;
}

TTF_Font* openFont(const std::string& path, int pixelSize, int outline) {
  TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
  if (!opened) return nullptr;
  TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
  // A separate font object per outline width: changing the outline of an
  // open font throws its glyph cache away.
  if (outline > 0) TTF_SetFontOutline(opened, outline);
  return opened;
}

// White glyphs on transparent pixels, wrapped and aligned as the style asks.
SDL_Surface* rasterise(TTF_Font* f, std::string_view text, const TextStyle& style) {
  const std::string utf8(text);
  const SDL_Color white{255, 255, 255, 255};
  if (!multiLine(text, style)) return TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
  TTF_SetFontWrappedAlign(f, wrappedAlign(style.align));
  return TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, static_cast<Uint32>(std::max(style.wrapWidth, 0)));
}

// The size of one line of text, as laid out.
Vec2 lineSize(TTF_Font* f, std::string_view text) {
  int w = 0, h = 0;
  const std::string utf8(text);
  if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

// How the cache and the prefetch both measure, so a measure taken early is
// the one the cache would take: a line by its font's metrics, wrapped text
// by the size it takes laid out (`laidOutSize`).
template <class LineFont, class LaidOutSize>
Vec2 measureWith(std::string_view text, const TextStyle& style, LineFont lineFont, LaidOutSize laidOutSize) {
  if (text.empty() || style.pixelSize <= 0) return {};
  if (multiLine(text, style)) return laidOutSize();
  TTF_Font* f = lineFont();
  return f ? lineSize(f, text) : Vec2{};
}

std::tuple<int, int, int> fontKey(FontFace face, int pixelSize, int outline) {
  return {static_cast<int>(face), pixelSize, outline};
}
}  // namespace

std::vector<FontPrefetch::Face> SdlTextCache::faces() {
  std::vector<FontPrefetch::Face> all;
  for (FontFace face : {FontFace::Sans, FontFace::SansBold, FontFace::Mono}) {
    const FaceName name = nameOf(face);
    all.push_back({name.family, name.bold});
  }
  return all;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, size_t capacity, uint32_t textureFormat, size_t byteBudget)
    : _renderer(renderer),
      _textureFormat(textureFormat),
      _capacity(std::max<size_t>(capacity, 1)),
      _byteBudget(byteBudget) {
  if (!ttfStarted()) logProblem(std::string("text is unavailable: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
  for (auto& cached : _lru) {
    if (cached.entry.texture) SDL_DestroyTexture(cached.entry.texture);
  }
  for (auto& [key, font] : _fonts) TTF_CloseFont(font);
}

TTF_Font* SdlTextCache::font(FontFace face, int pixelSize, int outline) {
  const auto key = fontKey(face, pixelSize, outline);
  auto it = _fonts.find(key);
  if (it != _fonts.end()) return it->second;
  auto file = _files.find(static_cast<int>(face));
  if (file == _files.end()) {
    const FaceName name = nameOf(face);
    std::optional<FontFile> found = _prefetch ? _prefetch->find(name.family, name.bold) : std::nullopt;
    if (!found) {
      if (!_fontFinder) _fontFinder = std::make_unique<FontFinder>();
      found = _fontFinder->find(name.family, name.bold);
    }
    file = _files.emplace(static_cast<int>(face), std::move(*found)).first;
  }
  const FontFile& found = file->second;
  TTF_Font* opened = found.path.empty() ? nullptr : openFont(found.path, pixelSize, outline);
  if (!opened) {
    if (!_reportedMissing) {
      logProblem("text is unavailable: " +
                 (found.path.empty() ? found.error : "cannot open font " + found.path + ": " + TTF_GetError()));
    }
    _reportedMissing = true;
  }
  _fonts.emplace(key, opened);
  return opened;
}

std::string SdlTextCache::keyOf(std::string_view text, const TextStyle& style, bool outline) {
  std::string key;
  key.reserve(text.size() + 24);
  key += std::to_string(static_cast<int>(style.face));
  key += '/';
  key += std::to_string(style.pixelSize);
  key += '/';
  key += std::to_string(style.wrapWidth);
  key += '/';
  key += std::to_string(multiLine(text, style) ? static_cast<int>(style.align) : 0);
  key += '/';
  key += std::to_string(outline ? style.outlinePixels : 0);
  key += '/';
  key += text;
  return key;
}

const SdlTextCache::Entry* SdlTextCache::get(std::string_view text, const TextStyle& style, bool outline) {
  if (text.empty() || style.pixelSize <= 0) return nullptr;
  const std::string key = keyOf(text, style, outline);
  if (auto it = _entries.find(key); it != _entries.end()) {
    _lru.splice(_lru.begin(), _lru, it->second);
    return &it->second->entry;
  }

  TTF_Font* f = font(style.face, style.pixelSize, outline ? style.outlinePixels : 0);
  if (!f) return nullptr;
  SurfacePtr surface(rasterise(f, text, style));
  if (!surface) return nullptr;
  ++_renders;
  return insert(key, surface.get());
}

const SdlTextCache::Entry* SdlTextCache::insert(const std::string& key, SDL_Surface* surface) {
  const SDL_Rect ink = inkBounds(surface);
  SDL_Texture* texture = nullptr;
  if (ink.w > 0 && ink.h > 0) {
    SurfacePtr part;
    if (ink.w != surface->w || ink.h != surface->h) {
      // The ink's pixels where they lie in the surface, without a copy.
      part.reset(SDL_CreateRGBSurfaceWithFormatFrom(
          static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(ink.y) * surface->pitch + ink.x * 4, ink.w,
          ink.h, 32, surface->pitch, surface->format->format));
      if (!part) return nullptr;
    }
    // Text is drawn at its own size on whole pixels: nearest samples it alike, for less.
    texture = makeTexture(_renderer, part ? part.get() : surface, _textureFormat, /*smooth=*/false);
    if (!texture) return nullptr;
  }
  const Entry entry{texture, surface->w, surface->h, ink.x, ink.y, ink.w, ink.h};
  _lru.push_front(Cached{key, entry});
  _entries.emplace(key, _lru.begin());
  _bytes += bytesOf(entry);
  while (_lru.size() > 1 && (_lru.size() > _capacity || _bytes > _byteBudget)) {
    if (_lru.back().entry.texture) SDL_DestroyTexture(_lru.back().entry.texture);
    _bytes -= bytesOf(_lru.back().entry);
    _entries.erase(_lru.back().key);
    _lru.pop_back();
  }
  return &_lru.front().entry;
}

Vec2 SdlTextCache::measure(std::string_view text, const TextStyle& style) {
  return measureWith(
      text, style, [&] { return font(style.face, style.pixelSize, 0); },
      [&] {
        // Wrapping is only known by laying the text out; the texture is
        // kept for the draw that usually follows.
        const Entry* entry = get(text, style, false);
        return entry ? Vec2{static_cast<float>(entry->width), static_cast<float>(entry->height)} : Vec2{};
      });
}

void SdlTextCache::adopt(TextPrefetch& prepared) {
  for (auto& [key, opened] : prepared._fonts) {
    if (!_fonts.emplace(key, opened).second) TTF_CloseFont(opened);
  }
  prepared._fonts.clear();
  for (auto& [key, surface] : prepared._rendered) {
    if (!_entries.contains(key)) insert(key, surface.get());
  }
  prepared._rendered.clear();
}

TextPrefetch::TextPrefetch(FontPrefetch& files) : _files(files), _started(ttfStarted()) {}

TextPrefetch::~TextPrefetch() {
  for (auto& [key, opened] : _fonts) TTF_CloseFont(opened);
}

TTF_Font* TextPrefetch::font(FontFace face, int pixelSize, int outline) {
  if (!_started) return nullptr;
  const auto key = fontKey(face, pixelSize, outline);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
  const FaceName name = nameOf(face);
  const std::optional<FontFile> file = _files.find(name.family, name.bold);
  TTF_Font* opened = file && !file->path.empty() ? openFont(file->path, pixelSize, outline) : nullptr;
  if (opened) _fonts.emplace(key, opened);  // a font that would not open is left to the cache to report
  return opened;
}

const SDL_Surface* TextPrefetch::render(std::string_view text, const TextStyle& style, bool outline) {
  if (text.empty() || style.pixelSize <= 0) return nullptr;
  std::string key = SdlTextCache::keyOf(text, style, outline);
  if (auto it = _rendered.find(key); it != _rendered.end()) return it->second.get();
  TTF_Font* f = font(style.face, style.pixelSize, outline ? style.outlinePixels : 0);
  SurfacePtr surface(f ? rasterise(f, text, style) : nullptr);
  if (!surface) return nullptr;
  return _rendered.emplace(std::move(key), std::move(surface)).first->second.get();
}

Vec2 TextPrefetch::measure(std::string_view text, const TextStyle& style) {
  return measureWith(
      text, style, [&] { return font(style.face, style.pixelSize, 0); },
      [&] {
        const SDL_Surface* surface = render(text, style, false);
        return surface ? Vec2{static_cast<float>(surface->w), static_cast<float>(surface->h)} : Vec2{};
      });
}

}  // namespace bb
