#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bb {

// The textures of an SDL renderer by id. Small images are packed into
// shared atlas pages (each with a border of repeated edge pixels, so
// filtering never reads a neighbour), which lets a frame of many different
// sprites go to the GPU in a few calls; large ones get a texture each, and
// are marked opaque when every pixel is (backgrounds then skip blending).
// A page is a quarter megapixel: a menu fills a sliver of one, a level one
// or two, and each costs its whole size in memory from the start (software
// GL clears its storage too), so larger pages mostly held nothing; more
// pages are added as needed. Ids are never given out again, so an id always
// names the same pixels.
class SdlTextures {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // the page for packed images
    TextureRegion region;            // region.texture is the page's id
    int x = 0, y = 0;                // where the image starts in its page, pixels
    int width = 0, height = 0;       // the image's own size
    bool packed = false;
  };

  static constexpr int kPageSize = 512;

  SdlTextures(SDL_Renderer* renderer, uint32_t format);
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  // Copies the pixels (best RGBA32, which needs no conversion) into a page
  // or a texture of their own; 0 on failure. `opaque`: every pixel is.
  TextureId add(SDL_Surface* surface, bool opaque);
  void release(TextureId id);

  const Entry* find(TextureId id) const {
    return id > 0 && id <= _entries.size() && _entries[id - 1].texture ? &_entries[id - 1] : nullptr;
  }
  size_t pageCount() const;

 private:
  struct Page {
    TextureId id = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int users = 0;
  };
  TextureId addStandalone(SDL_Surface* rgba, bool opaque);
  bool pack(SDL_Surface* rgba, TextureId& id);
  bool reserve(Page& page, int w, int h, int& x, int& y);
  Page* newPage();
  TextureId store(const Entry& entry);

  SDL_Renderer* _renderer;
  uint32_t _format;
  int _pageSize = kPageSize;
  std::vector<Entry> _entries;  // by id - 1; texture null once released
  std::vector<Page> _pages;
};

}  // namespace bb
