#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bb {

class RenderList;

// A light in the light map. A point light adds a radial gradient of radius
// `range` around its object, tinted by color x intensity; a global light
// (the level light) adds its colour over the whole field. A scene that has
// ever had a light is drawn through the light map: with every light off
// only the ambient colour is left.
//
// Properties:
//   color      Color  1,1,1,1
//   range      float  5        radius in world units
//   intensity  float  1        scales the colour (clamped when added)
//   enabled    bool   true     on or off
//   global     bool   false    lights the whole field
class PointLight : public Component {
 public:
  ~PointLight() override;

  Color color() const { return _color; }
  void setColor(Color color) { _color = color; }
  float range() const { return _range; }
  void setRange(float range) { _range = range; }
  float intensity() const { return _intensity; }
  void setIntensity(float intensity) { _intensity = intensity; }
  bool enabled() const { return _enabled; }
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool global() const { return _global; }
  void setGlobal(bool global) { _global = global; }

  // What this light adds: colour x intensity, alpha 1.
  Color contribution() const;
  // World box the light reaches (the whole field for a global light is not
  // expressed here: callers check `global`).
  Rect bounds() const;

  void onEnable() override;
  void onDisable() override;

 private:
  RenderList* _list = nullptr;
  Color _color{1, 1, 1, 1};
  float _range = 5;
  float _intensity = 1;
  bool _enabled = true;
  bool _global = false;
};

}  // namespace bb
