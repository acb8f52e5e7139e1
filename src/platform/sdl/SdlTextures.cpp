#include "platform/sdl/SdlTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdl/SdlImage.h"

namespace bb {
namespace {
// Images up to this size share pages; a page holds dozens of them.
constexpr int kLargestPacked = 256;
// Repeated edge pixels around each packed image: bilinear filtering reads
// one texel beyond, scaled-down drawing a little further.
constexpr int kPadding = 2;

}  // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer, uint32_t format) : _renderer(renderer), _format(format) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0) {
    _pageSize = std::min({_pageSize, info.max_texture_width, info.max_texture_height});
  }
}

SdlTextures::~SdlTextures() {
  // Pages and large images own their textures; packed images borrow a page's.
  for (const Entry& e : _entries) {
    if (e.texture && !e.packed) SDL_DestroyTexture(e.texture);
  }
}

size_t SdlTextures::pageCount() const {
  return static_cast<size_t>(std::count_if(_pages.begin(), _pages.end(), [](const Page& p) { return p.id != 0; }));
}

TextureId SdlTextures::store(const Entry& entry) {
  _entries.push_back(entry);
  return static_cast<TextureId>(_entries.size());
}

TextureId SdlTextures::add(SDL_Surface* surface, bool opaque) {
  if (!surface) return 0;
  SurfacePtr rgbaCopy;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgbaCopy.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgbaCopy) return 0;
    surface = rgbaCopy.get();
  }
  TextureId id = 0;
  if (surface->w <= kLargestPacked && surface->h <= kLargestPacked && pack(surface, id)) return id;
  return addStandalone(surface, opaque);
}

TextureId SdlTextures::addStandalone(SDL_Surface* rgba, bool opaque) {
  SDL_Texture* texture = makeTexture(_renderer, rgba, _format);
  if (!texture) return 0;
  Entry entry{texture, {}, 0, 0, rgba->w, rgba->h, false};
  entry.region.opaque = opaque;
  const TextureId id = store(entry);
  _entries[id - 1].region.texture = id;
  return id;
}

SdlTextures::Page* SdlTextures::newPage() {
  SDL_Texture* texture = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_STATIC, _pageSize, _pageSize);
  if (!texture) {
    logProblem(std::string("cannot make a texture page: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // Static textures start undefined; unused parts must be transparent. A
  // band at a time, so no page-sized buffer is ever held.
  constexpr int kBandRows = 64;
  const std::vector<uint32_t> clear(static_cast<size_t>(_pageSize) * kBandRows, 0);
  for (int y = 0; y < _pageSize; y += kBandRows) {
    const SDL_Rect band{0, y, _pageSize, std::min(kBandRows, _pageSize - y)};
    SDL_UpdateTexture(texture, &band, clear.data(), _pageSize * 4);
  }
  Page page;
  page.id = store(Entry{texture, {}, 0, 0, _pageSize, _pageSize, false});
  _entries[page.id - 1].region.texture = page.id;
  _pages.push_back(page);
  return &_pages.back();
}

bool SdlTextures::reserve(Page& page, int w, int h, int& x, int& y) {
  // Shelves: images go left to right on a row as tall as its tallest.
  if (page.shelfX + w > _pageSize) {
    page.shelfY += page.shelfHeight;
    page.shelfX = 0;
    page.shelfHeight = 0;
  }
  if (page.shelfY + h > _pageSize) return false;
  x = page.shelfX;
  y = page.shelfY;
  page.shelfX += w;
  page.shelfHeight = std::max(page.shelfHeight, h);
  return true;
}

bool SdlTextures::pack(SDL_Surface* rgba, TextureId& id) {
  const int w = rgba->w + 2 * kPadding, h = rgba->h + 2 * kPadding;
  int x = 0, y = 0;
  Page* page = nullptr;
  for (Page& candidate : _pages) {
    if (candidate.id && reserve(candidate, w, h, x, y)) {
      page = &candidate;
      break;
    }
  }
  if (!page) {
    page = newPage();
    if (!page || !reserve(*page, w, h, x, y)) return false;
  }

  // The image with its edge rows and columns repeated kPadding times outwards.
  std::vector<uint32_t> padded(static_cast<size_t>(w) * h);
  SDL_LockSurface(rgba);
  for (int py = 0; py < h; ++py) {
    const int sy = std::clamp(py - kPadding, 0, rgba->h - 1);
    const auto* src = static_cast<const uint32_t*>(rgba->pixels) + static_cast<ptrdiff_t>(sy) * (rgba->pitch / 4);
    uint32_t* dst = padded.data() + static_cast<ptrdiff_t>(py) * w;
    for (int px = 0; px < w; ++px) dst[px] = src[std::clamp(px - kPadding, 0, rgba->w - 1)];
  }
  SDL_UnlockSurface(rgba);
  if (_format != SDL_PIXELFORMAT_RGBA32) {
    std::vector<uint32_t> converted(padded.size());
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, padded.data(), w * 4, _format, converted.data(), w * 4);
    padded.swap(converted);
  }
  SDL_Texture* texture = _entries[page->id - 1].texture;
  const SDL_Rect rect{x, y, w, h};
  SDL_UpdateTexture(texture, &rect, padded.data(), w * 4);

  const float s = 1.f / static_cast<float>(_pageSize);
  const int ix = x + kPadding, iy = y + kPadding;
  Entry entry{texture, {page->id, ix * s, iy * s, (ix + rgba->w) * s, (iy + rgba->h) * s}, ix, iy, rgba->w, rgba->h,
              true};
  ++page->users;
  id = store(entry);
  return true;
}

void SdlTextures::release(TextureId id) {
  const Entry* entry = find(id);
  if (!entry) return;
  if (!entry->packed) {
    SDL_DestroyTexture(entry->texture);
  } else {
    // A page goes when its last image does; its space is not reused before.
    auto page =
        std::find_if(_pages.begin(), _pages.end(), [&](const Page& p) { return p.id == entry->region.texture; });
    if (page != _pages.end() && --page->users == 0) {
      SDL_DestroyTexture(_entries[page->id - 1].texture);
      _entries[page->id - 1] = {};
      _pages.erase(page);
    }
  }
  _entries[id - 1] = {};
}

}  // namespace bb
