#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Services.h"
#include "platform/ui/UiComponent.h"

namespace bb {

// How many screen pixels one canvas unit takes: the canvas scales with the
// screen, matching its width (0), its height (1) or a blend of the two,
// blended in log space so that doubling one side and halving the other
// cancel out: exp(lerp(log(w / rw), log(h / rh), match)).
float canvasScaleFactor(Screen screen, Vec2 referenceResolution, float matchWidthOrHeight);

// The root of a UI tree (a HUD, a menu, a popup layer). Its object's
// RectTransform is the whole screen in canvas units; everything below is
// laid out inside it and drawn in hierarchy order, after the world.
// Canvases draw by sortingOrder (ties: in the order they were enabled);
// hiding one (setEnabled(false)) hides and disables everything in it.
//
// Its object needs a RectTransform too: the root of the tree's layout,
// which always covers the whole canvas (its own anchors and size are not
// used; its alpha is).
//
// A Canvas on an object that has a RectTransform parent is a nested canvas:
// it lays out like any element and only adds its show/hide switch.
//
// Canvas units have y up with the origin at the canvas' lower-left corner;
// the screen has y down from the top-left (see RectTransform).
//
// Properties:
//   referenceResolution     Vec2   (1280, 720)  the layout size at scale 1
//   matchWidthOrHeight      float  0.5          0 width, 1 height
//   sortingOrder            int    0            higher draws over lower
//   referencePixelsPerUnit  float  100          sliced sprite borders: a
//                                               sprite of this many pixels
//                                               per unit keeps one canvas
//                                               unit per border pixel
//   enabled                 bool   true         (UiComponent)
class Canvas : public UiComponent {
 public:
  ~Canvas() override;

  Vec2 referenceResolution() const { return _reference; }
  void setReferenceResolution(Vec2 resolution);
  float matchWidthOrHeight() const { return _match; }
  void setMatchWidthOrHeight(float match);
  int sortingOrder() const { return _sortingOrder; }
  void setSortingOrder(int order) { _sortingOrder = order; }
  float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
  void setReferencePixelsPerUnit(float ppu) { _referencePixelsPerUnit = ppu; }

  // Screen pixels per canvas unit, and the canvas size in canvas units, for
  // the current screen (services().screen).
  float scaleFactor() const;
  Vec2 size() const;
  float screenHeight() const;
  // A screen point (pixels, y down) in canvas units (y up).
  Vec2 screenToCanvas(Vec2 screenPoint) const;

  // Changes whenever the scale or size changes (a new screen size, new
  // settings); layouts below compare it to know when to recompute.
  uint64_t layoutStamp() const;

  // True when this canvas is the root of its tree (no RectTransform parent).
  bool isRoot() const;

  void onEnable() override;
  void onDisable() override;

 private:
  void refresh() const;

  Vec2 _reference{1280, 720};
  float _match = 0.5f;
  int _sortingOrder = 0;
  float _referencePixelsPerUnit = 100;
  bool _registered = false;

  mutable bool _settingsChanged = true;
  mutable Screen _screen{-1, -1};
  mutable float _scale = 1;
  mutable Vec2 _size;
  mutable uint64_t _stamp = 0;
};

}  // namespace bb
