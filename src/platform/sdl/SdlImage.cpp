#include "platform/sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"

namespace bb {
namespace {

// An SDL stream that writes into memory, for encoders that may seek back to
// patch what they wrote.
struct MemoryFile {
  std::string bytes;
  size_t position = 0;
};

MemoryFile& memoryOf(SDL_RWops* rw) { return *static_cast<MemoryFile*>(rw->hidden.unknown.data1); }

SDL_RWops* memoryWriter(MemoryFile& file) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &file;
  rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(memoryOf(c).bytes.size()); };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    MemoryFile& m = memoryOf(c);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.position)
                                                : static_cast<Sint64>(m.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    m.position = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(m.position);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
    MemoryFile& m = memoryOf(c);
    const size_t n = size * count;
    if (m.bytes.size() < m.position + n) m.bytes.resize(m.position + n);
    std::memcpy(m.bytes.data() + m.position, data, n);
    m.position += n;
    return count;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

// Gives fully transparent pixels the average colour of their opaque (or
// already filled) neighbours, a few rings deep. Alpha stays 0, so nothing
// shows where it did not before; only what filtering mixes in changes.
void bleedColorIntoTransparent(SDL_Surface* surface) {
  constexpr int kRings = 3;
  const int w = surface->w, h = surface->h;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  const int pitch = surface->pitch;
  std::vector<uint8_t> known(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = pixels[y * pitch + x * 4 + 3] > 0;
  }
  std::vector<int> filled;
  for (int ring = 0; ring < kRings; ++ring) {
    filled.clear();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (known[static_cast<size_t>(y) * w + x]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[static_cast<size_t>(ny) * w + nx]) continue;
            const uint8_t* p = pixels + static_cast<ptrdiff_t>(ny) * pitch + static_cast<ptrdiff_t>(nx) * 4;
            r += p[0];
            g += p[1];
            b += p[2];
            ++n;
          }
        }
        if (n == 0) continue;
        uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch + static_cast<ptrdiff_t>(x) * 4;
        p[0] = static_cast<uint8_t>(r / n);
        p[1] = static_cast<uint8_t>(g / n);
        p[2] = static_cast<uint8_t>(b / n);
        filled.push_back(y * w + x);
      }
    }
    if (filled.empty()) break;
    for (int i : filled) known[static_cast<size_t>(i)] = 1;
  }
}

// Whether every pixel of RGBA32 pixels is opaque.
bool allOpaque(SDL_Surface* rgba) {
  SDL_LockSurface(rgba);
  bool solid = true;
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
  return solid;
}

}  // namespace

uint32_t preferredTextureFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return SDL_PIXELFORMAT_ARGB8888;
  const uint32_t wanted = (info.flags & SDL_RENDERER_SOFTWARE) ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == wanted) return wanted;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface, uint32_t format, bool smooth) {
  SurfacePtr converted;
  if (surface->format->format != format) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, format, 0));
    if (!converted) return nullptr;
    surface = converted.get();
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
  if (texture) {
    SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  return texture;
}

void setTextureFilter(SDL_Renderer* renderer, SDL_Texture* texture, bool smooth) {
  const SDL_ScaleMode wanted = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode current = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(texture, wanted);
  // The GL renderers bind the texture to change its filter without noting
  // it, and would then take the texture they last drew with for still
  // bound: unbinding makes them bind afresh.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0) {
    SDL_GL_UnbindTexture(texture);
  }
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

DecodedImage decodePng(const std::string& path) {
  DecodedImage image;
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    image.error = "cannot load image " + path + ": " + IMG_GetError();
    return image;
  }
  const uint32_t format = loaded->format->format;
  // Only images that can hold transparent pixels need their colour bled.
  const bool maybeTransparent =
      SDL_ISPIXELFORMAT_ALPHA(format) || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_HasColorKey(loaded.get());
  if (format == SDL_PIXELFORMAT_RGBA32) {
    image.pixels = std::move(loaded);
  } else {
    image.pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    loaded.reset();
    if (!image.pixels) {
      image.error = "cannot convert image " + path + ": " + SDL_GetError();
      return image;
    }
  }
  image.opaque = !maybeTransparent || allOpaque(image.pixels.get());
  if (!image.opaque) {
    SDL_LockSurface(image.pixels.get());
    bleedColorIntoTransparent(image.pixels.get());
    SDL_UnlockSurface(image.pixels.get());
  }
  return image;
}

DecodedImage loadPng(const std::string& path) {
  DecodedImage image = decodePng(path);
  if (!image.pixels) logProblem(image.error);
  return image;
}

SurfacePtr makeAlphaSurface(int width, int height, const uint8_t* alpha) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  SDL_LockSurface(surface.get());
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < width; ++x) {
      row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
      row[x * 4 + 3] = alpha[y * width + x];
    }
  }
  SDL_UnlockSurface(surface.get());
  return surface;
}

bool savePngImage(const PixelBuffer& image, const std::string& path) {
  if (image.empty()) {
    logProblem("cannot save " + path + ": nothing was drawn");
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    logProblem("cannot save " + path + ": " + SDL_GetError());
    return false;
  }
  // Encoded in memory, then written with every step checked: SDL's own file
  // writer drops the errors of its last buffered write and of the close.
  MemoryFile png;
  SDL_RWops* out = memoryWriter(png);
  const bool encoded = out && IMG_SavePNG_RW(surface, out, 1) == 0;
  if (!encoded) logProblem("cannot save " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return encoded && writeOutputFile(path, png.bytes);
}

}  // namespace bb
