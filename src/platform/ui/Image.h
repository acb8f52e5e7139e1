#pragma once
#include "platform/ui/Graphic.h"

namespace bb {

class Sprite;

// A sprite (or a plain colour when there is none) over the element's
// rectangle.
//
// Properties:
//   sprite          Sprite  none      none: a plain rectangle of the colour
//   color           Color   (1, 1, 1, 1)
//   type            enum    Simple    Simple | Sliced | Filled
//                                     Sliced: nine-slice with the sprite's
//                                     border (Simple when it has none)
//                                     Filled: only fillAmount of the sprite,
//                                     cut along fillMethod from fillOrigin
//   preserveAspect  bool    false     Simple: fit the sprite's aspect inside
//                                     the rectangle, placed by the pivot
//   fillMethod      enum    Horizontal  Horizontal | Vertical
//   fillOrigin      enum    Start     Start (left / bottom) | End (right / top)
//   fillAmount      float   1         0..1
//   raycastTarget   bool    true      (Graphic)
//   enabled         bool    true      (UiComponent)
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  enum class FillOrigin { Start, End };

  Image() : Graphic({1, 1, 1, 1}) {}

  const Sprite* sprite() const { return _sprite; }
  void setSprite(const Sprite* sprite) { _sprite = sprite; }
  Type type() const { return _type; }
  void setType(Type type) { _type = type; }
  bool preserveAspect() const { return _preserveAspect; }
  void setPreserveAspect(bool on) { _preserveAspect = on; }
  FillMethod fillMethod() const { return _fillMethod; }
  void setFillMethod(FillMethod method) { _fillMethod = method; }
  FillOrigin fillOrigin() const { return _fillOrigin; }
  void setFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
  float fillAmount() const { return _fillAmount; }
  void setFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.f, 1.f); }

  void draw(RenderBackend& backend, const UiDrawContext& context) override;
  std::optional<std::string> shownSprite() const override;

 private:
  void drawSimple(RenderBackend& backend, Rect dest, Color color) const;
  void drawSliced(RenderBackend& backend, const UiDrawContext& context, Rect dest, Color color) const;
  void drawFilled(RenderBackend& backend, Rect dest, Color color) const;

  const Sprite* _sprite = nullptr;
  Type _type = Type::Simple;
  bool _preserveAspect = false;
  FillMethod _fillMethod = FillMethod::Horizontal;
  FillOrigin _fillOrigin = FillOrigin::Start;
  float _fillAmount = 1;
};

}  // namespace bb
