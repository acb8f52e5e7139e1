#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace bb::test {

// What a player reads as a broken screen, checked on a scene's retained UI
// after a draw pass (so shrinking texts have picked their size): something
// cut off by the screen's edge, two things drawn over each other, a text
// that runs out of its box. Texts are measured the way headless runs
// measure them, a little over half an em a character.
class ScreenLayout {
 public:
  static constexpr float kSlack = 0.5f;

  explicit ScreenLayout(Scene& scene) : _scene(scene) {}

  // Lays out and draws every shown canvas at the scene's screen size.
  void draw() {
    _backend.setOutputSize(_scene.services().screen);
    _scene.system<UiSystem>().draw(_backend, _scene.services().screen);
  }

  static bool inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
  }
  static bool apart(Rect a, Rect b) {
    return a.x + a.w <= b.x + kSlack || b.x + b.w <= a.x + kSlack || a.y + a.h <= b.y + kSlack ||
           b.y + b.h <= a.y + kSlack;
  }
  static std::string describe(const RectTransform& rect) {
    const Rect r = rect.screenRect();
    return rect.path() + " at " + std::to_string(r.x) + ", " + std::to_string(r.y) + " size " + std::to_string(r.w) +
           " x " + std::to_string(r.h);
  }

  // The shown elements at and below `object` that draw something (an image
  // or a text; a bare container draws nothing), in hierarchy order.
  static std::vector<const RectTransform*> shownBelow(const GameObject& object) {
    std::vector<const RectTransform*> found;
    collect(object, found);
    return found;
  }
  // The box a player sees of `object`: the union of its shown elements
  // (a counter hanging under its icon belongs to the icon).
  static Rect extent(const GameObject& object) {
    Rect box{};
    bool any = false;
    for (const RectTransform* rect : shownBelow(object)) {
      const Rect r = rect->screenRect();
      if (!any) {
        box = r;
        any = true;
        continue;
      }
      const float right = std::max(box.x + box.w, r.x + r.w), bottom = std::max(box.y + box.h, r.y + r.h);
      box.x = std::min(box.x, r.x);
      box.y = std::min(box.y, r.y);
      box.w = right - box.x;
      box.h = bottom - box.y;
    }
    return box;
  }

  // Every shown element at and below `object` lies on the screen.
  void expectOnScreen(const GameObject& object) const {
    const Screen size = _scene.services().screen;
    const Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    for (const RectTransform* rect : shownBelow(object)) {
      EXPECT_TRUE(inside(rect->screenRect(), screen)) << describe(*rect) << " leaves the screen";
    }
  }
  // No two of these groups (each with what hangs below it) overlap.
  void expectApart(const std::vector<const GameObject*>& groups) const {
    for (size_t i = 0; i < groups.size(); ++i) {
      for (size_t j = i + 1; j < groups.size(); ++j) {
        if (shownBelow(*groups[i]).empty() || shownBelow(*groups[j]).empty()) continue;
        EXPECT_TRUE(apart(extent(*groups[i]), extent(*groups[j])))
            << groups[i]->name() << " overlaps " << groups[j]->name() << " (" << path(*groups[i]) << ", "
            << path(*groups[j]) << ")";
      }
    }
  }
  // The shown children of `parent` not named in `except`, for expectApart.
  static std::vector<const GameObject*> childrenOf(const GameObject& parent,
                                                   const std::vector<std::string>& except = {}) {
    std::vector<const GameObject*> found;
    for (const Transform* child : parent.transform().children()) {
      const GameObject& object = child->gameObject();
      if (std::find(except.begin(), except.end(), object.name()) == except.end()) found.push_back(&object);
    }
    return found;
  }

  // Every shown text at and below `object` fits its box at the size it was
  // drawn; `oneLine` also asks that it needs no line break to do so.
  void expectTextsFit(const GameObject& object, bool oneLine = false) {
    for (const RectTransform* rect : shownBelow(object)) {
      const Text* text = rect->gameObject().getComponent<Text>();
      if (!text || text->text().empty()) continue;
      const Rect box = rect->screenRect();
      const float pixelsPerUnit = rect->canvasScaleFactor() * rect->lossyScale().y;
      TextStyle style = text->style(pixelsPerUnit, box.w, text->shownFontSize());
      if (oneLine) style.wrapWidth = 0;
      const Vec2 needs = _backend.measureText(text->text(), style);
      EXPECT_TRUE(needs.x <= box.w + kSlack && needs.y <= box.h + kSlack)
          << '"' << text->text() << "\" needs " << needs.x << " x " << needs.y << " in " << describe(*rect)
          << (oneLine ? " on one line" : "");
    }
  }

 private:
  static std::string path(const GameObject& object) {
    const RectTransform* rect = object.getComponent<RectTransform>();
    return rect ? rect->path() : object.name();
  }
  static void collect(const GameObject& object, std::vector<const RectTransform*>& found) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rect = object.getComponent<RectTransform>();
    if (rect && rect->graphic() && rect->shown() && rect->effectiveAlpha() > 0) found.push_back(rect);
    for (const Transform* child : object.transform().children()) collect(child->gameObject(), found);
  }

  Scene& _scene;
  NullRenderBackend _backend;
};

}  // namespace bb::test
