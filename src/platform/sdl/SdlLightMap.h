#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Services.h"
#include "platform/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace bb {

// The light map of an SDL renderer: a render target at a quarter of the
// output size (light is smooth) cleared to the ambient colour, to which
// global lights add a flat colour and point lights their gradient. Applying
// it multiplies the frame by it; the part of the screen no point light
// reaches is one flat colour, so it is multiplied without sampling the map
// (a full-screen filtered pass is the dearest thing software GL does).
class SdlLightMap {
 public:
  SdlLightMap(SDL_Renderer* renderer, uint32_t format);
  ~SdlLightMap();
  SdlLightMap(const SdlLightMap&) = delete;
  SdlLightMap& operator=(const SdlLightMap&) = delete;

  // Draws into the map until end(); false when it cannot be made.
  bool begin(Screen output, Color ambient);
  void addGlobal(Color color);
  // `gradient` (the part of `page` in `where`) over `dest` in output pixels.
  void add(SDL_Texture* page, const TextureRegion& where, Rect dest, Color color);
  // Back to drawing the frame.
  void end();
  // Multiplies what is drawn by the map built since begin, within the clip
  // (again for each part of a frame that is redrawn).
  void apply();
  // The frame is shown: its map is applied no more.
  void frameShown() { _ready = false; }

 private:
  void flush();

  SDL_Renderer* _renderer;
  uint32_t _format;
  SDL_Texture* _target = nullptr;
  Screen _targetSize{0, 0};
  Screen _output{0, 0};
  SDL_Texture* _page = nullptr;  // of the lights batched so far
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<Rect> _reached;    // output pixels some point light reaches
  uint8_t _flat[3] = {0, 0, 0};  // the map's colour where none does
  std::vector<uint8_t> _cells;
  std::vector<Vertex> _mappedVertices;  // cells that sample the map
  std::vector<int> _mappedIndices;
  bool _wholeCopy = false;  // stretch the whole map instead of cells
  bool _drawing = false;
  bool _ready = false;
};

}  // namespace bb
