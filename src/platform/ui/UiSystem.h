#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/core/Services.h"
#include "platform/ui/UiElements.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiPointerRouter.h"

namespace bb {

class Animator;
class Button;
class Canvas;
class Graphic;
class Input;
class PointerHandler;
class RenderBackend;
class Scene;
class TouchAxisButton;

// The retained UI of a scene: its canvases, the pointer routing to buttons
// and touch buttons, the animators and button tints (ticked on real time at
// the frame's end), and the UI draw pass.
//
// The runtime calls, each frame:
//   handleInput(input)    after the input snapshot, before the frame's logic
//   draw(backend, output) after the world is drawn
class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);

  // The pointers (handlePointer), then the keyboard and gamepad focus.
  void handleInput(const Input& input);

  // Presses, releases, clicks and hover from the mouse (left button) and
  // the touches. Touch buttons write their axis through services().input.
  void handlePointer(const Input& input);
  // The same from prepared samples (input scripts, tests).
  void handlePointers(std::span<const PointerSample> pointers);

  // Draws every shown root canvas, lowest sortingOrder first, each tree
  // depth-first in hierarchy order. Layout is in services().screen pixels;
  // `output` is the backend's pixel size (larger on high-density displays).
  void draw(RenderBackend& backend, Screen output);

  // The topmost raycast target under a screen point (canvases by
  // sortingOrder, later siblings over earlier ones), and the control a
  // press there goes to: the nearest enabled Button or TouchAxisButton at or
  // above that target. Null when nothing takes the point.
  Graphic* raycast(Vec2 screenPoint) const;
  PointerHandler* handlerAt(Vec2 screenPoint) const;

  // Elements by path ("HUD Canvas/PausePopup/PlayButton"), for the headless
  // driver and tests, and the list for the state dump.
  UiElement* findByPath(std::string_view path) const;
  std::vector<UiElementState> elements() const;
  // Clicks the element's button (the nearest at or above it) as a player
  // would; false when there is none, or it is not interactable or shown.
  bool click(const UiElement& element) const;

  // Shown root canvases in draw order.
  std::vector<Canvas*> drawOrder() const;
  // The layout size, in screen pixels.
  Screen screen() const;
  const UiFocus& focus() const { return _focus; }

  void frameEnd(float dt, float unscaledDt) override;

  // Registration, by the components themselves while active.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void addButton(Button& button);
  void removeButton(Button& button);
  void addAnimator(Animator& animator);
  void removeAnimator(Animator& animator);
  // Cancels and forgets the presses a control holds (it is going away).
  void forgetHandler(PointerHandler& handler);

  // Touch buttons holding and releasing their virtual axis.
  void holdAxis(TouchAxisButton& button);
  void releaseAxis(TouchAxisButton& button, int holds);

 private:
  template <class T>
  struct Registered {
    std::vector<T*> items;
    bool iterating = false;
    void add(T& item);
    void remove(T& item);
    template <class Fn>
    void each(Fn fn);
  };
  struct AxisHold {
    TouchAxisButton* button;
    std::string axis;
  };
  void writeAxis(const std::string& axis);

  Scene* _scene;
  std::vector<Canvas*> _canvases;  // in the order they were enabled
  Registered<Button> _buttons;
  Registered<Animator> _animators;
  UiPointerRouter _router;
  UiFocus _focus;
  std::vector<AxisHold> _axisHolds;  // in press order; the last one wins
};

}  // namespace bb
