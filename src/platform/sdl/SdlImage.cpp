#include "platform/sdl/SdlImage.h"

#include <SDL.h>
#include <png.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"

namespace bb {
namespace {

// libpng's reader state, freed however a decode ends (libpng frees it
// itself after an error; freeing twice is harmless).
struct PngReader {
  png_image png{};
  PngReader() { png.version = PNG_IMAGE_VERSION; }
  ~PngReader() { png_image_free(&png); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
};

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

DecodedImage decodePng(const std::string& path, TransparentColor transparent) {
  DecodedImage image;
  PngReader reader;
  png_image& png = reader.png;
  auto failed = [&](const char* reason) {
    image.pixels.reset();
    image.error = "cannot load image " + path + ": " + reason;
    return std::move(image);
  };
  if (!png_image_begin_read_from_file(&png, path.c_str())) return failed(png.message);
  // Without an alpha channel or a transparent colour nothing can show
  // through, so there is nothing to scan or bleed.
  const bool maybeTransparent = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // A 16-bit file that names no gamma is sRGB like the 8-bit ones; libpng
  // would otherwise take it for linear light and brighten it.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  png.format = PNG_FORMAT_RGBA;
  image.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(png.width), static_cast<int>(png.height), 32,
                                                    SDL_PIXELFORMAT_RGBA32));
  if (!image.pixels) return failed(SDL_GetError());
  // One byte per component, so the stride in components is the pitch.
  if (!png_image_finish_read(&png, nullptr, image.pixels->pixels, image.pixels->pitch, nullptr)) {
    return failed(png.message);
  }
  image.opaque = !maybeTransparent || allOpaque(image.pixels.get());
  if (!image.opaque && transparent == TransparentColor::Bled) bleedColorIntoTransparent(image.pixels.get());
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
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // Encoded in memory, then written with every step checked: a file writer
  // that drops the errors of its last buffered write and of the close
  // would take a full disk for success.
  std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(png), '\0');
  png_alloc_size_t size = bytes.size();
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
    logProblem("cannot save " + path + ": " + png.message);
    return false;
  }
  bytes.resize(size);
  return writeOutputFile(path, bytes);
}

}  // namespace bb
