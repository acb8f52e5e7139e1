#include "platform/sdl/SdlLightMap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdl/SdlImage.h"

namespace bb {
namespace {
constexpr float kScale = 0.25f;  // map texels per output pixel
// Cells of the screen for applying the map: flat ones get a plain colour.
constexpr int kCell = 32;

const SDL_Vertex* sdlVertices(const std::vector<Vertex>& v) { return reinterpret_cast<const SDL_Vertex*>(v.data()); }

void pushQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, float x0, float y0, float x1, float y1,
              SDL_Color c, float u0, float v0, float u1, float v1) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back({x0, y0, c.r, c.g, c.b, c.a, u0, v0});
  vertices.push_back({x1, y0, c.r, c.g, c.b, c.a, u1, v0});
  vertices.push_back({x1, y1, c.r, c.g, c.b, c.a, u1, v1});
  vertices.push_back({x0, y1, c.r, c.g, c.b, c.a, u0, v1});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}
}  // namespace

SdlLightMap::SdlLightMap(SDL_Renderer* renderer, uint32_t format) : _renderer(renderer), _format(format) {
  // The software renderer filters only whole-texture copies (its triangles
  // sample the nearest texel and leave seams between them), and fills
  // cheaply anyway: it stretches the whole map in one copy.
  SDL_RendererInfo info;
  _wholeCopy = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlLightMap::~SdlLightMap() {
  if (_target) SDL_DestroyTexture(_target);
}

bool SdlLightMap::begin(Screen output, Color ambient) {
  const Screen want{std::max(1, static_cast<int>(std::ceil(output.width * kScale))),
                    std::max(1, static_cast<int>(std::ceil(output.height * kScale)))};
  if (!_target || want.width != _targetSize.width || want.height != _targetSize.height) {
    if (_target) SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, want.width, want.height);
    _targetSize = want;
    if (!_target) {
      logProblem(std::string("cannot make the light map: ") + SDL_GetError());
      return false;
    }
    SDL_SetTextureScaleMode(_target, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_MOD);
  }
  if (SDL_SetRenderTarget(_renderer, _target) != 0) return false;
  _output = output;
  _drawing = true;
  _ready = false;
  _flat[0] = colorByte(ambient.r);
  _flat[1] = colorByte(ambient.g);
  _flat[2] = colorByte(ambient.b);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, _flat[0], _flat[1], _flat[2], 255);
  SDL_RenderClear(_renderer);
  _vertices.clear();
  _indices.clear();
  _reached.clear();
  _page = nullptr;
  return true;
}

void SdlLightMap::addGlobal(Color color) {
  if (!_drawing) return;
  const uint8_t add[3] = {colorByte(color.r), colorByte(color.g), colorByte(color.b)};
  // Adding is order-free, so this need not wait for the batched lights; the
  // flat colour follows the same saturating byte sums as the blending.
  for (int i = 0; i < 3; ++i) _flat[i] = static_cast<uint8_t>(std::min(255, _flat[i] + add[i]));
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_ADD);
  SDL_SetRenderDrawColor(_renderer, add[0], add[1], add[2], 255);
  SDL_RenderFillRect(_renderer, nullptr);
}

void SdlLightMap::add(SDL_Texture* page, const TextureRegion& where, Rect dest, Color color) {
  if (!_drawing || !page) return;
  if (page != _page) {
    flush();
    _page = page;
  }
  const SDL_Color c{colorByte(color.r), colorByte(color.g), colorByte(color.b), colorByte(color.a)};
  pushQuad(_vertices, _indices, dest.x * kScale, dest.y * kScale, (dest.x + dest.w) * kScale,
           (dest.y + dest.h) * kScale, c, where.u0, where.v0, where.u1, where.v1);
  _reached.push_back(dest);
}

void SdlLightMap::flush() {
  if (!_indices.empty()) {
    // Lights are drawn scaled, into a map of a quarter of the screen's size.
    setTextureFilter(_renderer, _page, true);
    SDL_SetTextureBlendMode(_page, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(_renderer, _page, sdlVertices(_vertices), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    SDL_SetTextureBlendMode(_page, SDL_BLENDMODE_BLEND);
  }
  _vertices.clear();
  _indices.clear();
}

void SdlLightMap::end() {
  if (!_drawing) return;
  flush();
  _drawing = false;
  _ready = true;
  SDL_SetRenderTarget(_renderer, nullptr);
}

void SdlLightMap::apply() {
  if (!_ready) return;
  const SDL_Color flat{_flat[0], _flat[1], _flat[2], 255};
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_MOD);
  if (_reached.empty()) {
    SDL_SetRenderDrawColor(_renderer, flat.r, flat.g, flat.b, 255);
    SDL_RenderFillRect(_renderer, nullptr);
    return;
  }
  if (_wholeCopy) {
    SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    return;
  }

  // Mark the cells a light's disc reaches, with a margin for the filtering
  // of the quarter-size map (two of its texels).
  const int w = _output.width, h = _output.height;
  const int cols = (w + kCell - 1) / kCell, rows = (h + kCell - 1) / kCell;
  _cells.assign(static_cast<size_t>(cols) * rows, 0);
  const float margin = 2 / kScale;
  for (const Rect& r : _reached) {
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    const float radius = std::max(r.w, r.h) * 0.5f + margin;
    const int c0 = std::max(0, static_cast<int>(std::floor((cx - radius) / kCell)));
    const int c1 = std::min(cols - 1, static_cast<int>(std::floor((cx + radius) / kCell)));
    const int r0 = std::max(0, static_cast<int>(std::floor((cy - radius) / kCell)));
    const int r1 = std::min(rows - 1, static_cast<int>(std::floor((cy + radius) / kCell)));
    for (int y = r0; y <= r1; ++y) {
      for (int x = c0; x <= c1; ++x) {
        // The nearest point of the cell to the disc's centre.
        const float nx = std::clamp(cx, static_cast<float>(x * kCell), static_cast<float>((x + 1) * kCell));
        const float ny = std::clamp(cy, static_cast<float>(y * kCell), static_cast<float>((y + 1) * kCell));
        if ((nx - cx) * (nx - cx) + (ny - cy) * (ny - cy) <= radius * radius) {
          _cells[static_cast<size_t>(y) * cols + x] = 1;
        }
      }
    }
  }

  // Runs of like cells along each row become one quad each: the flat ones a
  // plain colour, the others the map, with coordinates that match stretching
  // it over the whole output.
  _vertices.clear();
  _indices.clear();
  std::vector<Vertex>& flatVertices = _vertices;
  std::vector<int>& flatIndices = _indices;
  _mappedVertices.clear();
  _mappedIndices.clear();
  const SDL_Color white{255, 255, 255, 255};
  for (int y = 0; y < rows; ++y) {
    const float y0 = static_cast<float>(y * kCell), y1 = static_cast<float>(std::min(h, (y + 1) * kCell));
    for (int x = 0; x < cols;) {
      const uint8_t kind = _cells[static_cast<size_t>(y) * cols + x];
      int end = x + 1;
      while (end < cols && _cells[static_cast<size_t>(y) * cols + end] == kind) ++end;
      const float x0 = static_cast<float>(x * kCell), x1 = static_cast<float>(std::min(w, end * kCell));
      if (kind) {
        pushQuad(_mappedVertices, _mappedIndices, x0, y0, x1, y1, white, x0 / w, y0 / h, x1 / w, y1 / h);
      } else {
        pushQuad(flatVertices, flatIndices, x0, y0, x1, y1, flat, 0, 0, 0, 0);
      }
      x = end;
    }
  }
  if (!flatIndices.empty()) {
    SDL_RenderGeometry(_renderer, nullptr, sdlVertices(flatVertices), static_cast<int>(flatVertices.size()),
                       flatIndices.data(), static_cast<int>(flatIndices.size()));
  }
  SDL_RenderGeometry(_renderer, _target, sdlVertices(_mappedVertices), static_cast<int>(_mappedVertices.size()),
                     _mappedIndices.data(), static_cast<int>(_mappedIndices.size()));
}

}  // namespace bb
