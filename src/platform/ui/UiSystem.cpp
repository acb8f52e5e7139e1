/*
 * Ties the retained UI together: it keeps the registered canvases, buttons and animators and
 * connects them to input, drawing and the frame tick. Pointer samples go to the router, which
 * calls back into handlerAt() to learn what is under a point; the keyboard focus is updated after
 * that. Drawing and hit testing share drawOrder() and walk the same trees in opposite directions,
 * so what is drawn last is hit first. The lists hold plain pointers, so a component must be
 * removed before it is destroyed.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchAxisButton.h"

namespace bb {
namespace {

// A nested canvas that is switched off hides its subtree.
bool nestedCanvasesShown(const GameObject& object) {
  for (const Canvas* canvas : object.getComponents<Canvas>()) {
    if (!canvas->enabled()) return false;
  }
  return true;
}

void drawTree(GameObject& object, RenderBackend& backend, const UiDrawContext& context) {
  // Either condition cuts off the whole branch, whereas a disabled graphic below skips only itself
  // and its children are still drawn.
  if (!object.activeSelf() || !nestedCanvasesShown(object)) return;
  const RectTransform* rect = object.getComponent<RectTransform>();
  if (!rect) return;  // not a UI element: neither it nor anything below is laid out
  if (Graphic* graphic = rect->graphic(); graphic && graphic->enabled()) graphic->draw(backend, context);
  for (Transform* child : object.transform().children()) drawTree(child->gameObject(), backend, context);
}

// Last drawn first: later children, then their parent.
Graphic* hitTree(GameObject& object, Vec2 canvasPoint) {
  // The same conditions as in drawTree(), so a branch that is not drawn cannot be hit.
  if (!object.activeSelf() || !nestedCanvasesShown(object)) return nullptr;
  const RectTransform* rect = object.getComponent<RectTransform>();
  if (!rect) return nullptr;
  const auto& children = object.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Graphic* hit = hitTree((*it)->gameObject(), canvasPoint)) return hit;
  }
  Graphic* graphic = rect->graphic();
  // Tested after the children and only for this graphic, so a child reaching outside its parent's
  // rectangle can still be hit. With raycastTarget off, the point falls through to what lies
  // behind.
  if (graphic && graphic->enabled() && graphic->raycastTarget() && rect->canvasRect().contains(canvasPoint)) {
    return graphic;
  }
  return nullptr;
}

}  // namespace

template <class T>
void UiSystem::Registered<T>::add(T& item) {
  if (std::find(items.begin(), items.end(), &item) == items.end()) items.push_back(&item);
}

template <class T>
void UiSystem::Registered<T>::remove(T& item) {
  auto it = std::find(items.begin(), items.end(), &item);
  if (it == items.end()) return;
  // Erasing during a walk would shift later items under the running index and skip one, so the
  // slot is only emptied.
  if (iterating) {
    *it = nullptr;  // compacted once the walk is over
  } else {
    items.erase(it);
  }
}

template <class T>
template <class Fn>
void UiSystem::Registered<T>::each(Fn fn) {
  // Ticks switch objects on and off, which adds and removes items: new
  // ones wait for the next walk, removed ones are skipped.
  iterating = true;
  // The count is fixed up front, and items are reached by index because an add() during the walk
  // may reallocate the vector.
  const size_t count = items.size();
  for (size_t i = 0; i < count; ++i) {
    if (T* item = items[i]) fn(*item);
  }
  iterating = false;
  std::erase(items, nullptr);
}

// The router's hit test captures this, so the system has to stay at its address while the router
// is in use.
UiSystem::UiSystem(Scene& scene) : _scene(&scene), _router([this](Vec2 p) { return handlerAt(p); }) {}

void UiSystem::handlePointer(const Input& input) {
  std::vector<PointerSample> pointers;
  PointerSample mouse;
  mouse.id = kMouseFingerId;
  mouse.position = input.mousePosition();
  mouse.down = input.mouseButtonDown(MouseButton::Left);
  mouse.up = input.mouseButtonUp(MouseButton::Left);
  mouse.hovers = true;
  pointers.push_back(mouse);
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.touch(i);
    if (touch.fingerId == kMouseFingerId) continue;  // the mouse, already counted
    PointerSample finger;
    finger.id = touch.fingerId;
    finger.position = touch.position;
    finger.down = touch.phase == TouchPhase::Began;
    finger.up = touch.phase == TouchPhase::Ended;
    finger.cancelled = touch.phase == TouchPhase::Canceled;
    pointers.push_back(finger);
  }
  handlePointers(pointers);
}

void UiSystem::handleInput(const Input& input) {
  // Pointers go first: a click may open or close a popup, and the focus then chooses among the
  // buttons that are there now.
  handlePointer(input);
  _focus.update(input, *this, _buttons.items);
}

void UiSystem::handlePointers(std::span<const PointerSample> pointers) { _router.process(pointers); }

std::vector<Canvas*> UiSystem::drawOrder() const {
  std::vector<Canvas*> order;
  for (Canvas* canvas : _canvases) {
    // Nested canvases are left out because drawTree() and hitTree() reach them through their root.
    if (canvas->enabled() && canvas->isRoot() && canvas->rectTransform()) order.push_back(canvas);
  }
  // Stable, so canvases with equal sortingOrder keep their registration order, the later one on
  // top: orders 0, 5, 0 are drawn first, third, second.
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return order;
}

void UiSystem::draw(RenderBackend& backend, Screen output) {
  const Screen layout = _scene->services().screen;
  UiDrawContext context;
  if (layout.width > 0 && layout.height > 0) {
    // Elements are laid out for the layout screen but drawn at the output size: 1920 pixels over a
    // layout width of 960 gives a scale of 2. An empty layout keeps the context's default and
    // avoids dividing by zero.
    context.outputScale = {static_cast<float>(output.width) / static_cast<float>(layout.width),
                           static_cast<float>(output.height) / static_cast<float>(layout.height)};
  }
  for (Canvas* canvas : drawOrder()) drawTree(canvas->gameObject(), backend, context);
  // Drawn last, so the focus ring lies over every canvas.
  _focus.draw(backend, context);
}

Screen UiSystem::screen() const { return _scene->services().screen; }

Graphic* UiSystem::raycast(Vec2 screenPoint) const {
  const std::vector<Canvas*> order = drawOrder();
  // Topmost canvas first. The point is converted for each canvas, since hitTree() compares it in
  // that canvas' own units.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (Graphic* hit = hitTree((*it)->gameObject(), (*it)->screenToCanvas(screenPoint))) return hit;
  }
  return nullptr;
}

PointerHandler* UiSystem::handlerAt(Vec2 screenPoint) const {
  const Graphic* hit = raycast(screenPoint);
  // Climbs from the topmost graphic, so a press on a label inside a button reaches the button. A
  // disabled handler is passed over for one further up. If none is found the press is blocked:
  // whatever lies behind that graphic is not tried.
  for (const RectTransform* rect = hit ? hit->rectTransform() : nullptr; rect; rect = rect->parentRect()) {
    for (PointerHandler* handler : rect->gameObject().getComponents<PointerHandler>()) {
      if (handler->enabled()) return handler;
    }
  }
  return nullptr;
}

UiElement* UiSystem::findByPath(std::string_view path) const { return findUiElement(*_scene, path); }

std::vector<UiElementState> UiSystem::elements() const { return listUiElements(*_scene); }

bool UiSystem::click(const UiElement& element) const {
  // No hit test here: the nearest enabled Button at or above the element gets the click, even if
  // something covers it.
  for (const RectTransform* rect = &element; rect; rect = rect->parentRect()) {
    if (Button* button = rect->gameObject().getComponent<Button>(); button && button->enabled()) {
      return button->click();
    }
  }
  return false;
}

void UiSystem::frameEnd(float /*dt*/, float unscaledDt) {
  // Both use unscaled time, so they keep moving when game time is slowed or stopped.
  _animators.each([unscaledDt](Animator& a) { a.tick(unscaledDt); });
  _buttons.each([unscaledDt](Button& b) { b.tick(unscaledDt); });
}

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) { std::erase(_canvases, &canvas); }

void UiSystem::addButton(Button& button) { _buttons.add(button); }

void UiSystem::removeButton(Button& button) {
  _buttons.remove(button);
  // The router and the focus keep their own pointers to the button, so both must drop it too; the
  // router also cancels a press in progress.
  _router.forget(button);
  _focus.forget(button);
}

void UiSystem::addAnimator(Animator& animator) { _animators.add(animator); }

void UiSystem::removeAnimator(Animator& animator) { _animators.remove(animator); }

void UiSystem::forgetHandler(PointerHandler& handler) { _router.forget(handler); }

void UiSystem::holdAxis(TouchAxisButton& button) {
  _axisHolds.push_back({&button, button.axisName()});
  writeAxis(button.axisName());
}

void UiSystem::releaseAxis(TouchAxisButton& button, int holds) {
  std::vector<std::string> touched;
  // Runs from the newest hold back, removing at most `holds` entries of this button, so a second
  // finger on it keeps its own entry.
  for (auto it = _axisHolds.end(); holds > 0 && it != _axisHolds.begin();) {
    --it;
    if (it->button != &button) continue;
    // Copied because erase() destroys the entry. The axes are written only after all removals, so
    // each goes straight to its final value.
    touched.push_back(it->axis);
    it = _axisHolds.erase(it);
    --holds;
  }
  for (const std::string& axis : touched) writeAxis(axis);
}

void UiSystem::writeAxis(const std::string& axis) {
  Input* input = _scene->services().input;
  if (!input) return;
  float value = 0;
  for (const AxisHold& hold : _axisHolds) {
    // No break, so the last matching hold wins: with -1 held and then 1 pressed, the axis reads 1,
    // returns to -1 when the second is released, and to 0 when no hold is left.
    if (hold.axis == axis) value = hold.button->axisValue();
  }
  input->setVirtualAxis(axis, value);
}

}  // namespace bb
