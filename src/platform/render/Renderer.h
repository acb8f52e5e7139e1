#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bb {

class RenderList;
class WorldBatch;

// Base of everything drawn in the world (sprites, particle systems, trails).
// It joins its scene's RenderList while its object is active and leaves it
// when the object goes inactive or the component is destroyed.
//
// Properties (shared by every renderer):
//   enabled       bool  true   drawn or hidden (hidden ones still simulate)
//   sortingOrder  int   0      lower draws first; ties draw in the order the
//                              renderers were enabled
class Renderer : public Component {
 public:
  ~Renderer() override;

  bool enabled() const { return _enabled; }
  void setEnabled(bool enabled) { _enabled = enabled; }
  int sortingOrder() const { return _sortingOrder; }
  void setSortingOrder(int order);

  // World-aligned box around what would be drawn now (for culling and
  // game logic); empty (w = h = 0) when there is nothing to draw.
  virtual Rect bounds() const = 0;
  // Adds this frame's geometry to the batch.
  virtual void draw(WorldBatch& batch) = 0;
  // Advances by `dt` seconds of game time; only called when `simulates`.
  virtual void simulate(float /*dt*/) {}

  void onEnable() override;
  void onDisable() override;

  // Bookkeeping of the render list.
  bool simulates() const { return _simulates; }
  uint64_t registrationSerial() const { return _serial; }
  void setRegistrationSerial(uint64_t serial) { _serial = serial; }

 protected:
  explicit Renderer(bool simulates = false) : _simulates(simulates) {}

 private:
  RenderList* _list = nullptr;
  bool _enabled = true;
  bool _simulates;
  int _sortingOrder = 0;
  uint64_t _serial = 0;
};

}  // namespace bb
