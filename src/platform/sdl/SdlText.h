#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/render/RenderTypes.h"
#include "platform/sdl/FontFiles.h"
#include "platform/sdl/SdlImage.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace bb {

class TextPrefetch;

// Text rendered with SDL_ttf into textures, kept in a least-recently-used
// cache: a score drawn every frame is rasterised once. Glyphs are rendered
// white and tinted when drawn, so a colour change or fade reuses the
// texture; the key is (font, size, text, wrap width, alignment, outline).
// The cache is bounded by entries and by the bytes of their pixels, so a few
// screens of wrapped paragraphs cannot pile up; the entry drawn last always
// stays.
class SdlTextCache {
 public:
  // The texture holds only the part of the text's box that glyphs touch
  // (with a clear pixel around it), so a big digit laid out in a wide
  // wrapped box does not keep a box of empty pixels; no texture when
  // nothing shows.
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;  // the laid-out box
    int height = 0;
    int inkX = 0, inkY = 0;  // where the texture sits in the box
    int inkWidth = 0, inkHeight = 0;
  };

  static constexpr size_t kDefaultBytes = 8u << 20;

  SdlTextCache(SDL_Renderer* renderer, size_t capacity, uint32_t textureFormat, size_t byteBudget = kDefaultBytes);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The texture of `text` in this style (colour aside); `outline` renders
  // the outline ring instead of the glyphs. Null for empty text or when the
  // font is missing (logged once).
  const Entry* get(std::string_view text, const TextStyle& style, bool outline);
  Vec2 measure(std::string_view text, const TextStyle& style);

  // The faces text is drawn in, for a FontPrefetch; with one set, the cache
  // takes its files from there.
  static std::vector<FontPrefetch::Face> faces();
  void setFontPrefetch(FontPrefetch* fonts) { _prefetch = fonts; }
  // Takes over the fonts and the rendered text of a prefetch, which is left
  // empty; text cached already keeps its texture.
  void adopt(TextPrefetch& prepared);

  size_t size() const { return _entries.size(); }
  size_t capacity() const { return _capacity; }
  size_t bytes() const { return _bytes; }
  uint64_t renders() const { return _renders; }  // rasterisations so far (cache misses)

 private:
  struct Cached {
    std::string key;
    Entry entry;
  };
  friend class TextPrefetch;
  TTF_Font* font(FontFace face, int pixelSize, int outline);
  // Makes the texture of rendered text and caches it as `key`.
  const Entry* insert(const std::string& key, SDL_Surface* surface);
  static std::string keyOf(std::string_view text, const TextStyle& style, bool outline);

  SDL_Renderer* _renderer;
  uint32_t _textureFormat;
  size_t _capacity;
  size_t _byteBudget;
  size_t _bytes = 0;  // of the cached textures' pixels
  uint64_t _renders = 0;
  std::list<Cached> _lru;  // most recent first
  std::unordered_map<std::string, std::list<Cached>::iterator> _entries;
  std::map<std::tuple<int, int, int>, TTF_Font*> _fonts;  // (face, pixel size, outline)
  FontPrefetch* _prefetch = nullptr;
  std::unique_ptr<FontFinder> _fontFinder;  // made on the first lookup not prefetched
  std::map<int, FontFile> _files;           // by face, looked up once
  bool _reportedMissing = false;
};

// Text rendered before there is a renderer to hold it: the first frame's
// text, on the worker that opens the first scene while the window opens. It
// measures and renders as the cache does, with fonts of its own, and the
// cache then takes both over (SdlTextCache::adopt). One thread at a time
// uses it. It logs nothing: what fails here is left to the cache, which
// tries again and reports it.
class TextPrefetch {
 public:
  // The font files come from `files`.
  explicit TextPrefetch(FontPrefetch& files);
  ~TextPrefetch();
  TextPrefetch(const TextPrefetch&) = delete;
  TextPrefetch& operator=(const TextPrefetch&) = delete;

  // As SdlTextCache::measure.
  Vec2 measure(std::string_view text, const TextStyle& style);
  // Renders `text` in this style (its outline ring when `outline`), once;
  // null for empty text or a font that would not open.
  const SDL_Surface* render(std::string_view text, const TextStyle& style, bool outline);
  size_t rendered() const { return _rendered.size(); }

 private:
  friend class SdlTextCache;
  TTF_Font* font(FontFace face, int pixelSize, int outline);

  FontPrefetch& _files;
  bool _started;
  std::map<std::tuple<int, int, int>, TTF_Font*> _fonts;  // as SdlTextCache's
  std::map<std::string, SurfacePtr> _rendered;            // by the cache's key
};

}  // namespace bb
