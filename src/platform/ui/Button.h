#pragma once
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/ButtonBinding.h"
#include "platform/ui/PointerHandler.h"

namespace bb {

class Graphic;
class RectTransform;

// A clickable control. A click is a pointer (the left mouse button or a
// touch) that went down on the button and came up on it while the button
// was interactable, active and on a shown canvas; it calls the onClick
// bindings in order. The target graphic is tinted by the button's state,
// fading over fadeDuration seconds of real time (menus work while the game
// is paused).
//
// Properties:
//   interactable      bool     true
//   targetGraphic     Graphic  none  none: the Image or Text on this object
//   normalColor       Color    (1, 1, 1, 1)
//   highlightedColor  Color    (0.95, 0.95, 0.95, 1)  a mouse is over it
//   pressedColor      Color    (0.78, 0.78, 0.78, 1)
//   disabledColor     Color    (0.78, 0.78, 0.78, 0.5)  not interactable
//   fadeDuration      float    0.1   seconds
//   navigable         bool     true  the keyboard and gamepad focus can reach it
//   defaultFocus      bool     false where the focus lands first on its screen
//   caption           element  none  shown (alpha 1) while a pointer is over or
//                              pressing the button or the focus is on it,
//                              hidden (alpha 0) otherwise: the name of an
//                              icon-only button
//   onClick           list     of {target: object, method: string,
//                              argument: int (optional)}; see ButtonBinding
//   enabled           bool     true  (UiComponent)
class Button : public PointerHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  ~Button() override;

  bool interactable() const { return _interactable; }
  void setInteractable(bool on) { _interactable = on; }
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic) { _target = graphic; }
  Color normalColor() const { return _normal; }
  void setNormalColor(Color c) { _normal = c; }
  Color highlightedColor() const { return _highlighted; }
  void setHighlightedColor(Color c) { _highlighted = c; }
  Color pressedColor() const { return _pressed; }
  void setPressedColor(Color c) { _pressed = c; }
  Color disabledColor() const { return _disabled; }
  void setDisabledColor(Color c) { _disabled = c; }
  float fadeDuration() const { return _fadeDuration; }
  void setFadeDuration(float seconds) { _fadeDuration = seconds; }
  bool navigable() const { return _navigable; }
  void setNavigable(bool on) { _navigable = on; }
  bool defaultFocus() const { return _defaultFocus; }
  void setDefaultFocus(bool on) { _defaultFocus = on; }
  RectTransform* caption() const { return _caption; }
  void setCaption(RectTransform* caption) { _caption = caption; }

  const std::vector<ButtonBinding>& onClick() const { return _onClick; }
  void addOnClick(ButtonBinding binding) { _onClick.push_back(std::move(binding)); }
  void clearOnClick() { _onClick.clear(); }

  // Clicks as a player would (the headless driver, tests): calls the
  // bindings when the button is interactable and shown; false otherwise.
  bool click();

  State state() const;
  // Moves the tint toward the state's colour and shows or hides the
  // caption; called by the UI system.
  void tick(float unscaledDt);

  void pointerDown() override;
  void pointerUp(bool over) override;
  void pointerCancel() override { _armed = false; }

  void onEnable() override;
  void onDisable() override;

 protected:
  void enabledChanged() override { _armed = false; }

 private:
  void fire();

  bool _interactable = true;
  Graphic* _target = nullptr;
  Color _normal{1, 1, 1, 1};
  Color _highlighted{0.95f, 0.95f, 0.95f, 1};
  Color _pressed{0.78f, 0.78f, 0.78f, 1};
  Color _disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float _fadeDuration = 0.1f;
  bool _navigable = true;
  bool _defaultFocus = false;
  RectTransform* _caption = nullptr;
  std::vector<ButtonBinding> _onClick;

  bool _armed = false;  // went down while interactable
  bool _registered = false;
  bool _tintSnaps = true;  // the first tint after enabling is immediate
  Color _tintFrom{1, 1, 1, 1};
  Color _tintTo{1, 1, 1, 1};
  float _tintElapsed = 0;
};

}  // namespace bb
