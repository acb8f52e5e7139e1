#pragma once
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputFrame.h"
#include "platform/input/Key.h"
#include "platform/input/KeyAxis.h"
#include "platform/input/TouchTracker.h"

namespace bb {

// The input snapshot of the current frame, reached through services().input.
// The runtime calls update() once per frame, before the frame's logic, with
// the raw events gathered since the previous frame.
//
// Every edge (a key or button going down or up, a touch beginning or ending)
// is visible for exactly one frame: a key pressed and released between two
// frames reads as down in one frame and up in the next, and a tap shows as
// Began then Ended.
//
// Named axes (-1..1):
//   "LeftStickHorizontal", "Horizontal": Left/A/pad left and Right/D/pad
//       right, and the gamepad's left stick x;
//   "Vertical": Down/S/pad down and Up/W/pad up.
// Keys move the value toward the pressed direction at kKeySensitivity per
// second and back to 0 at kKeyGravity per second once released, jumping to 0
// first when the direction reverses. The stick has a dead zone of 0.19 (the rest of its travel is
// rescaled to 0..1) and no smoothing. Whichever source has the larger
// magnitude wins.
class Input {
 public:
  static constexpr float kKeySensitivity = 12;
  static constexpr float kKeyGravity = 30;

  Input();

  // Consumes one frame of raw input; `unscaledDelta` (seconds of real time)
  // drives the axis smoothing, so axes keep working while the game is paused.
  void update(const InputFrame& frame, float unscaledDelta);

  // Keys: went down this frame, went up this frame, held.
  bool keyDown(Key key) const { return has(key, kDownEdge); }
  bool keyUp(Key key) const { return has(key, kUpEdge); }
  bool key(Key key) const { return has(key, kHeld); }
  bool anyKeyDown() const { return _anyKeyDown; }
  // Text typed this frame (UTF-8), for text fields; empty in most frames.
  const std::string& typedText() const { return _typedText; }

  // Mouse, in screen pixels (origin top-left).
  Vec2 mousePosition() const { return _mousePosition; }
  // The pointer moved (or a button reported where it is) this frame.
  bool mouseMoved() const { return _mouseMoved; }
  bool mouseButtonDown(MouseButton b) const { return hasButton(b, kDownEdge); }
  bool mouseButtonUp(MouseButton b) const { return hasButton(b, kUpEdge); }
  bool mouseButton(MouseButton b) const { return hasButton(b, kHeld); }

  // Touches of this frame, in the order they began. While no real finger is
  // down, holding the left mouse button makes touch 0 (fingerId
  // kMouseFingerId), so swipes can be tried on a desktop.
  int touchCount() const { return static_cast<int>(_touches.touches().size()); }
  const Touch& touch(int index) const { return _touches.touches().at(static_cast<size_t>(index)); }

  // Named axes, smoothed and raw (-1, 0 or 1 from keys; the stick after its
  // dead zone). An override set by the headless driver or the autoplayer wins
  // over both. An unknown name reads 0 and is reported once.
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;
  void setAxisOverride(std::string_view name, float value);
  void clearAxisOverride(std::string_view name);
  void clearAxisOverrides() { _overrides.clear(); }
  const std::map<std::string, float, std::less<>>& axisOverrides() const { return _overrides; }

  // Axes driven by on-screen controls ("Horizontal" for the touch buttons).
  // A value stays until it is set again; unset names read 0.
  void setVirtualAxis(std::string_view name, float value);
  float virtualAxis(std::string_view name) const;

  bool gamepadConnected() const { return _gamepadConnected; }
  // The device reports a touch screen (a phone, a tablet).
  bool touchScreen() const { return _touchScreen; }

  // Moving the focus of menus and popups without a pointer: the arrows and
  // the pad's d-pad, its left stick (once per push past half way), Tab and
  // Shift+Tab. At most one move a frame.
  enum class FocusMove : uint8_t { None, Up, Down, Left, Right, Next, Previous };
  FocusMove focusMove() const { return _focusMove; }
  // Return, Space or the pad's A went down this frame: press what has focus.
  bool submitDown() const { return keyDown(Key::Return) || keyDown(Key::Space) || keyDown(Key::PadA); }
  // The mouse moved or a mouse button or finger went down this frame: the
  // player is pointing, so keyboard focus steps aside.
  bool pointerActive() const { return _pointerActive; }

  // Window and application events of this frame, for the runtime.
  bool focusLost() const { return _window[index(InputFrame::WindowEvent::FocusLost)]; }
  bool focusGained() const { return _window[index(InputFrame::WindowEvent::FocusGained)]; }
  bool minimised() const { return _window[index(InputFrame::WindowEvent::Minimised)]; }
  bool restored() const { return _window[index(InputFrame::WindowEvent::Restored)]; }
  bool closeRequested() const { return _window[index(InputFrame::WindowEvent::CloseRequested)]; }
  // The new size when the window was resized this frame.
  const std::optional<InputFrame::Size>& resizedTo() const { return _resizedTo; }

 private:
  static constexpr uint8_t kHeld = 1, kDownEdge = 2, kUpEdge = 4;
  static constexpr size_t kWindowEventCount = 6;
  static size_t index(InputFrame::WindowEvent e) { return static_cast<size_t>(e); }

  struct NamedAxis {
    std::string name;
    KeyAxis keys;
    bool usesStick;
  };
  struct ButtonEvent {
    size_t slot;
    bool down;
  };

  bool has(Key k, uint8_t flag) const { return (_keys[static_cast<size_t>(k)] & flag) != 0; }
  bool hasButton(MouseButton b, uint8_t flag) const { return (_buttons[static_cast<size_t>(b)] & flag) != 0; }
  void updateKeys(const InputFrame& frame);
  void updateMouse(const InputFrame& frame);
  const NamedAxis* findAxis(std::string_view name) const;
  float stickValue() const;
  void updateFocusMove(const InputFrame& frame);

  // Applies edges to `state`, at most one per slot per frame; the rest wait
  // in `deferred` for the next frame, in order.
  template <size_t N>
  static bool applyEdges(std::array<uint8_t, N>& state, std::vector<ButtonEvent>& deferred,
                         const std::vector<ButtonEvent>& incoming);

  std::array<uint8_t, kKeyCount> _keys{};
  std::vector<ButtonEvent> _deferredKeys;
  bool _anyKeyDown = false;
  std::string _typedText;
  std::array<uint8_t, kMouseButtonCount> _buttons{};
  std::vector<ButtonEvent> _deferredButtons;
  Vec2 _mousePosition;
  bool _mouseMoved = false;
  bool _mouseTouchHeld = false;
  TouchTracker _touches;
  bool _gamepadConnected = false;
  bool _touchScreen = false;
  float _stickX = 0;
  bool _stickNavArmed = true;  // the stick came back near the centre since its last move
  FocusMove _focusMove = FocusMove::None;
  bool _pointerActive = false;
  std::vector<NamedAxis> _axes;
  std::map<std::string, float, std::less<>> _overrides;
  std::map<std::string, float, std::less<>> _virtualAxes;
  mutable std::set<std::string, std::less<>> _reportedUnknown;
  std::array<bool, kWindowEventCount> _window{};
  std::optional<InputFrame::Size> _resizedTo;
};

}  // namespace bb
