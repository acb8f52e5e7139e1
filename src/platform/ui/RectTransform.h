#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bb {

class Canvas;
class Graphic;
class PointerHandler;

// The placement of a UI element inside its parent's rectangle, laid out the
// way the common engines do it:
//  - anchorMin / anchorMax (0..1 of the parent's rectangle) give the
//    reference box; equal anchors pin to a point, apart they stretch;
//  - the element's size is the anchor box's size plus sizeDelta;
//  - its pivot point (pivot, 0..1 of its own size) sits at anchoredPosition
//    from the point of the anchor box at the same fraction (pivot);
//  - scale (the object's Transform local scale, x and y) scales the element
//    and everything below it about its pivot point;
//  - alpha multiplies the opacity of the element and everything below it.
//
// Coordinates: canvas units with y UP, origin at the canvas' lower-left
// corner (anchoredPosition y > 0 moves up), as in those engines' layout.
// screenRect() converts to screen pixels with the origin at the top-left and
// y DOWN, which is what the renderer and the pointer use.
//
// Layout is computed on demand and cached; it is recomputed only when a
// property here, the object's Transform (scale, parent), a parent's layout
// or the canvas (screen size) changed.
//
// Every UI object has one; it is also the UI element the state dump and the
// headless driver address by path (UiElement).
//
// Properties:
//   anchorMin         Vec2   (0.5, 0.5)
//   anchorMax         Vec2   (0.5, 0.5)
//   pivot             Vec2   (0.5, 0.5)
//   anchoredPosition  Vec2   (0, 0)      canvas units, y up
//   sizeDelta         Vec2   (100, 100)  canvas units
//   scale             Vec2   (1, 1)      stored in the Transform's local scale
//   alpha             float  1           group opacity, 0..1
class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return _anchorMin; }
  void setAnchorMin(Vec2 v) { set(_anchorMin, v); }
  Vec2 anchorMax() const { return _anchorMax; }
  void setAnchorMax(Vec2 v) { set(_anchorMax, v); }
  Vec2 pivot() const { return _pivot; }
  void setPivot(Vec2 v) { set(_pivot, v); }
  Vec2 anchoredPosition() const { return _anchoredPosition; }
  void setAnchoredPosition(Vec2 v) { set(_anchoredPosition, v); }
  Vec2 sizeDelta() const { return _sizeDelta; }
  void setSizeDelta(Vec2 v) { set(_sizeDelta, v); }
  Vec2 scale() const;
  void setScale(Vec2 s);
  float alpha() const { return _alpha; }
  void setAlpha(float a);

  // Stretches over the whole parent (anchors 0..1, no size delta) or pins to
  // the point `anchor` of it; conveniences for code-built UI and tests.
  void stretchToParent();
  void anchorAt(Vec2 anchor, Vec2 position, Vec2 size);

  // Where the element is drawn, scales of the element and its parents
  // applied: in canvas units (y up, lower-left corner) and in screen pixels
  // (y down, top-left corner).
  Rect canvasRect() const;
  Rect screenRect() const;
  // The element's size before scales (its own layout size).
  Vec2 size() const;
  // Accumulated scale and opacity of the element and its parents.
  Vec2 lossyScale() const;
  float effectiveAlpha() const;
  // Screen pixels per canvas unit of the root canvas (1 outside a canvas).
  float canvasScaleFactor() const;

  // The RectTransform of the parent object; null at the root of a tree.
  RectTransform* parentRect() const;
  // The root canvas of the tree this element is in; null when none.
  Canvas* rootCanvas() const;

  // Object names from the top of the hierarchy: "HUD Canvas/Popup/Play".
  std::string path() const;
  // Active in the hierarchy, every canvas from here up shown, and every
  // graphic (Image, Text) on this object enabled.
  bool shown() const;

  // The first graphic and pointer handler on this object, if any.
  Graphic* graphic() const;
  PointerHandler* pointerHandler() const;

 private:
  struct Layout {
    Rect local;        // the unscaled rectangle, in the parent's frame
    Vec2 frameOffset;  // this element's frame -> canvas: offset + scale * p
    Vec2 frameScale{1, 1};
    Rect canvas;
    float alpha = 1;
    float scaleFactor = 1;
    float screenHeight = 0;
  };

  template <class T>
  void set(T& slot, T value) {
    if (slot == value) return;
    slot = value;
    _dirty = true;
  }
  const Layout& layout() const;
  void compute(const RectTransform* parent, const Canvas* root) const;
  void resolveParts() const;

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _anchoredPosition{};
  Vec2 _sizeDelta{100, 100};
  float _alpha = 1;

  mutable Layout _layout;
  mutable bool _dirty = true;
  mutable uint64_t _stamp = 0;        // changes on each recomputation
  mutable uint64_t _sourceStamp = 0;  // parent's (or canvas') stamp used
  mutable uint64_t _transformRevision = ~uint64_t{0};
  mutable const void* _source = nullptr;  // the parent or canvas used

  mutable size_t _partsSeen = 0;  // component count when parts were looked up
  mutable Graphic* _graphic = nullptr;
  mutable PointerHandler* _handler = nullptr;
};

// The UI element the dump and the headless driver find by path.
using UiElement = RectTransform;

// A fresh stamp for layout caches (never repeats, never 0).
uint64_t nextUiLayoutStamp();

}  // namespace bb
