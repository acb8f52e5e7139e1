#include "platform/sdl/SdlTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"

namespace bb {
namespace {
// Images up to this size share pages; a page holds dozens of them.
constexpr int kLargestPacked = 512;
// Repeated edge pixels around each packed image: bilinear filtering reads
// one texel beyond, scaled-down drawing a little further.
constexpr int kPadding = 2;

void setUp(SDL_Texture* texture) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

// The image with its edge rows and columns repeated kPadding times outwards.
SDL_Surface* padded(SDL_Surface* rgba) {
  const int w = rgba->w, h = rgba->h;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * kPadding, h + 2 * kPadding, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  SDL_LockSurface(rgba);
  SDL_LockSurface(out);
  for (int y = 0; y < out->h; ++y) {
    const int sy = std::clamp(y - kPadding, 0, h - 1);
    const auto* src = static_cast<const uint32_t*>(rgba->pixels) + static_cast<ptrdiff_t>(sy) * (rgba->pitch / 4);
    auto* dst = static_cast<uint32_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * (out->pitch / 4);
    for (int x = 0; x < out->w; ++x) dst[x] = src[std::clamp(x - kPadding, 0, w - 1)];
  }
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(rgba);
  return out;
}
bool opaque(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool solid = true;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && solid; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] != 255) {
        solid = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return solid;
}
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
  if (!_free.empty()) {
    const TextureId id = _free.back();
    _free.pop_back();
    _entries[id - 1] = entry;
    return id;
  }
  _entries.push_back(entry);
  return static_cast<TextureId>(_entries.size());
}

TextureId SdlTextures::add(SDL_Surface* surface) {
  if (!surface) return 0;
  TextureId id = 0;
  if (surface->w <= kLargestPacked && surface->h <= kLargestPacked && pack(surface, id)) return id;
  return addStandalone(surface);
}

TextureId SdlTextures::addStandalone(SDL_Surface* surface) {
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, _format, 0);
  if (!converted) return 0;
  SDL_Texture* texture = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_STATIC, converted->w, converted->h);
  if (texture) {
    SDL_UpdateTexture(texture, nullptr, converted->pixels, converted->pitch);
    setUp(texture);
  }
  const int w = converted->w, h = converted->h;
  SDL_FreeSurface(converted);
  if (!texture) return 0;
  Entry entry{texture, {}, 0, 0, w, h, false};
  entry.region.opaque = opaque(surface);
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
  setUp(texture);
  // Static textures start undefined; unused parts must be transparent.
  std::vector<uint32_t> clear(static_cast<size_t>(_pageSize) * _pageSize, 0);
  SDL_UpdateTexture(texture, nullptr, clear.data(), _pageSize * 4);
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

bool SdlTextures::pack(SDL_Surface* surface, TextureId& id) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* withBorder = rgba ? padded(rgba) : nullptr;
  SDL_Surface* converted = withBorder ? SDL_ConvertSurfaceFormat(withBorder, _format, 0) : nullptr;
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(withBorder);
  if (!converted) return false;

  int x = 0, y = 0;
  Page* page = nullptr;
  for (Page& candidate : _pages) {
    if (candidate.id && reserve(candidate, converted->w, converted->h, x, y)) {
      page = &candidate;
      break;
    }
  }
  if (!page) {
    page = newPage();
    if (!page || !reserve(*page, converted->w, converted->h, x, y)) {
      SDL_FreeSurface(converted);
      return false;
    }
  }
  SDL_Texture* texture = _entries[page->id - 1].texture;
  const SDL_Rect rect{x, y, converted->w, converted->h};
  SDL_UpdateTexture(texture, &rect, converted->pixels, converted->pitch);
  SDL_FreeSurface(converted);

  const float s = 1.f / static_cast<float>(_pageSize);
  const int ix = x + kPadding, iy = y + kPadding, w = surface->w, h = surface->h;
  Entry entry{texture, {page->id, ix * s, iy * s, (ix + w) * s, (iy + h) * s}, ix, iy, w, h, true};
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
      _free.push_back(page->id);
      _pages.erase(page);
    }
  }
  _entries[id - 1] = {};
  _free.push_back(id);
}

}  // namespace bb
