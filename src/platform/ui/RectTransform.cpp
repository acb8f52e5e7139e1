/*
 * Lays out UI rectangles from parent to child and caches the result in each element. The getters
 * of computed values go through layout(), which first brings the parents up to date and calls
 * compute() only when something the cached result was built from has changed. A recomputed element
 * takes a new stamp, which makes its children stale when they are next asked. At the top of a tree
 * the canvas supplies the size and scale.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace bb {

uint64_t nextUiLayoutStamp() {
  static uint64_t next = 0;
  return ++next;
}

Vec2 RectTransform::scale() const {
  const Vec3 s = transform().localScale();
  return {s.x, s.y};
}

void RectTransform::setScale(Vec2 s) {
  const Vec3 old = transform().localScale();
  if (old.x == s.x && old.y == s.y) return;
  transform().setLocalScale({s.x, s.y, old.z});  // bumps the revision we watch
}

void RectTransform::setAlpha(float a) { set(_alpha, std::clamp(a, 0.f, 1.f)); }

void RectTransform::stretchToParent() {
  setAnchorMin({0, 0});
  setAnchorMax({1, 1});
  setAnchoredPosition({0, 0});
  setSizeDelta({0, 0});
}

void RectTransform::anchorAt(Vec2 anchor, Vec2 position, Vec2 size) {
  setAnchorMin(anchor);
  setAnchorMax(anchor);
  setAnchoredPosition(position);
  setSizeDelta(size);
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  // Only the direct parent is asked, so an object without a RectTransform breaks the chain and the
  // elements below it start a tree of their own.
  return parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  const RectTransform* top = this;
  while (const RectTransform* up = top->parentRect()) top = up;
  // Only the topmost element is asked, so a nested canvas on the way up is passed over.
  return top->gameObject().getComponent<Canvas>();
}

const RectTransform::Layout& RectTransform::layout() const {
  const RectTransform* parent = parentRect();
  const Canvas* root = parent ? nullptr : gameObject().getComponent<Canvas>();
  uint64_t sourceStamp = 0;
  const void* source = nullptr;
  if (parent) {
    // The parent has to be laid out before its stamp is read, or a change further up would go
    // unnoticed. The recursion ends at the element without a parent.
    parent->layout();
    sourceStamp = parent->_stamp;
    source = parent;
  } else if (root) {
    sourceStamp = root->layoutStamp();
    source = root;
  }
  const bool stale =
      _dirty || source != _source || sourceStamp != _sourceStamp || transform().revision() != _transformRevision;
  if (stale) {
    compute(parent, root);
    _dirty = false;
    _source = source;
    _sourceStamp = sourceStamp;
    _transformRevision = transform().revision();
    _stamp = nextUiLayoutStamp();
  }
  return _layout;
}

void RectTransform::compute(const RectTransform* parent, const Canvas* root) const {
  Layout& out = _layout;
  if (!parent) {
    // The root of a tree is the whole canvas; its own placement is ignored.
    out.scaleFactor = root ? root->scaleFactor() : 1;
    out.screenHeight = root ? root->screenHeight() : 0;
    const Vec2 size = root ? root->size() : Vec2{};
    out.local = {0, 0, size.x, size.y};
    out.frameOffset = {0, 0};
    out.frameScale = {1, 1};
    out.canvas = out.local;
    out.alpha = _alpha;
    return;
  }
  // The parent's cache can be read directly because layout() has just refreshed it.
  const Layout& p = parent->_layout;
  const Rect& pr = p.local;
  const float ax0 = pr.x + _anchorMin.x * pr.w, ax1 = pr.x + _anchorMax.x * pr.w;
  const float ay0 = pr.y + _anchorMin.y * pr.h, ay1 = pr.y + _anchorMax.y * pr.h;
  // In a 400 wide parent at x = 0, anchors 0.25 and 0.75 span 100 to 300, and a sizeDelta of -20
  // gives a width of 180. With pivot 0.5 and an anchored x of 10, the pivot point is 210 and the
  // left edge 120.
  const Vec2 size{ax1 - ax0 + _sizeDelta.x, ay1 - ay0 + _sizeDelta.y};
  const Vec2 pivotPoint{lerp(ax0, ax1, _pivot.x) + _anchoredPosition.x, lerp(ay0, ay1, _pivot.y) + _anchoredPosition.y};
  out.local = {pivotPoint.x - size.x * _pivot.x, pivotPoint.y - size.y * _pivot.y, size.x, size.y};

  // Frame of this element: the parent's frame, scaled about our pivot point.
  const Vec2 s = scale();
  out.frameScale = {p.frameScale.x * s.x, p.frameScale.y * s.y};
  // The offset makes up for the scale so that the pivot point stays put: under an unscaled parent,
  // a pivot at 200 with s = 0.5 gives offset 100, and 100 + 0.5 * 200 is 200 again.
  out.frameOffset = {p.frameOffset.x + p.frameScale.x * pivotPoint.x * (1 - s.x),
                     p.frameOffset.y + p.frameScale.y * pivotPoint.y * (1 - s.y)};

  Rect c{out.frameOffset.x + out.frameScale.x * out.local.x, out.frameOffset.y + out.frameScale.y * out.local.y,
         out.frameScale.x * out.local.w, out.frameScale.y * out.local.h};
  // Moves the origin back to the lower-left corner and keeps the size positive: x = 300 with w =
  // -100 becomes x = 200 with w = 100.
  if (c.w < 0) c = {c.x + c.w, c.y, -c.w, c.h};  // mirrored by a negative scale
  if (c.h < 0) c = {c.x, c.y + c.h, c.w, -c.h};
  out.canvas = c;
  out.alpha = p.alpha * _alpha;
  out.scaleFactor = p.scaleFactor;
  out.screenHeight = p.screenHeight;
}

Rect RectTransform::canvasRect() const { return layout().canvas; }

Rect RectTransform::screenRect() const {
  const Layout& l = layout();
  const float k = l.scaleFactor;
  // The top edge, y + h, becomes the screen y: at height 720 and scale 2, y = 10 and h = 50 give
  // 720 - 120 = 600.
  return {l.canvas.x * k, l.screenHeight - (l.canvas.y + l.canvas.h) * k, l.canvas.w * k, l.canvas.h * k};
}

Vec2 RectTransform::size() const {
  const Rect& r = layout().local;
  return {r.w, r.h};
}

Vec2 RectTransform::lossyScale() const {
  const Vec2 s = layout().frameScale;
  // The frame scale keeps its sign for placing children; callers here get only the magnitude.
  return {std::abs(s.x), std::abs(s.y)};
}

float RectTransform::effectiveAlpha() const { return layout().alpha; }

float RectTransform::canvasScaleFactor() const { return layout().scaleFactor; }

std::string RectTransform::path() const {
  std::vector<const std::string*> names;
  // This walks Transforms, so parents without a RectTransform appear in the path too.
  for (const Transform* t = &transform(); t; t = t->parent()) names.push_back(&t->gameObject().name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

bool RectTransform::shown() const {
  if (!gameObject().activeInHierarchy()) return false;
  for (const auto& c : gameObject().components()) {
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && !g->enabled()) return false;
  }
  // Nested canvases count here, and so do canvases above a break in the RectTransform chain, which
  // rootCanvas() would not reach.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const Canvas* canvas : t->gameObject().getComponents<Canvas>()) {
      if (!canvas->enabled()) return false;
    }
  }
  return true;
}

void RectTransform::resolveParts() const {
  // Components are only ever added, so a count that did not change means
  // the parts found last time are still the right ones.
  const size_t count = gameObject().components().size();
  if (count == _partsSeen) return;
  // Null results are kept as well, so an object without a graphic or handler is not searched again
  // until a component is added.
  _partsSeen = count;
  _graphic = gameObject().getComponent<Graphic>();
  _handler = gameObject().getComponent<PointerHandler>();
}

Graphic* RectTransform::graphic() const {
  resolveParts();
  return _graphic;
}

PointerHandler* RectTransform::pointerHandler() const {
  resolveParts();
  return _handler;
}

}  // namespace bb
