#pragma once
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UiComponent.h"

namespace bb {

class RenderBackend;

// Maps the UI's screen pixels (services().screen) to the backend's output
// pixels; the two differ on high-density displays.
struct UiDrawContext {
  Vec2 outputScale{1, 1};
  Rect toOutput(Rect r) const {
    return {r.x * outputScale.x, r.y * outputScale.y, r.w * outputScale.x, r.h * outputScale.y};
  }
};

// Something a UI element draws (Image, Text). Drawn in hierarchy order by
// the UI pass; the topmost raycast target under a pointer takes it.
//
// Properties (shared by every graphic):
//   color          Color  Image (1, 1, 1, 1), Text (0.196, 0.196, 0.196, 1)
//   raycastTarget  bool   true    takes pointer presses (and so blocks what
//                                 is below); a press on it goes to the
//                                 nearest Button or TouchAxisButton at or
//                                 above this object
//   enabled        bool   true    (UiComponent)
class Graphic : public UiComponent {
 public:
  Color color() const { return _color; }
  void setColor(Color color) { _color = color; }
  bool raycastTarget() const { return _raycastTarget; }
  void setRaycastTarget(bool on) { _raycastTarget = on; }

  // A multiplier over the colour, driven by a Button's state tint.
  Color tint() const { return _tint; }
  void setTint(Color tint) { _tint = tint; }
  // Colour x tint x the element's group alpha: what is drawn.
  Color drawColor() const;

  // Draws the element (its RectTransform is laid out by then).
  virtual void draw(RenderBackend& backend, const UiDrawContext& context) = 0;

  // What the state dump shows of this graphic.
  virtual std::optional<std::string> shownText() const { return std::nullopt; }
  virtual std::optional<std::string> shownSprite() const { return std::nullopt; }

 protected:
  explicit Graphic(Color defaultColor) : _color(defaultColor) {}

 private:
  Color _color;
  Color _tint{1, 1, 1, 1};
  bool _raycastTarget = true;
};

}  // namespace bb
