#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace bb {
namespace {
constexpr float kStickDeadZone = 0.19f;
// The stick moves the focus once when pushed past half way, and again only
// after coming back inside the inner third.
constexpr float kStickNavPush = 0.5f;
constexpr float kStickNavRearm = 0.3f;

// Tight enough that the paddle answers the keys at once (full speed in 5
// frames, at rest 2 frames after the release), soft enough to aim a little.
constexpr KeyAxis::Tuning kKeyTuning{Input::kKeySensitivity, Input::kKeyGravity};

KeyAxis horizontalKeys() {
  return KeyAxis({Key::Left, Key::A, Key::PadLeft}, {Key::Right, Key::D, Key::PadRight}, kKeyTuning);
}
}  // namespace

Input::Input() {
  _axes.push_back({"LeftStickHorizontal", horizontalKeys(), true});
  _axes.push_back({"Horizontal", horizontalKeys(), true});
  _axes.push_back(
      {"Vertical", KeyAxis({Key::Down, Key::S, Key::PadDown}, {Key::Up, Key::W, Key::PadUp}, kKeyTuning), false});
}

// Down, up, down of one key within a frame shows as down now, up in the next frame and down in the
// one after. Returns whether any slot went down in this call, which includes presses that had been
// waiting.
template <size_t N>
bool Input::applyEdges(std::array<uint8_t, N>& state, std::vector<ButtonEvent>& deferred,
                       const std::vector<ButtonEvent>& incoming) {
  // Drops last frame's edges and keeps only the held bit, so an edge lasts one frame.
  for (uint8_t& s : state) s &= kHeld;
  std::vector<ButtonEvent> queue;
  // The swap empties the deferred list so the loop can refill it, and puts older events ahead of
  // the new ones.
  queue.swap(deferred);
  queue.insert(queue.end(), incoming.begin(), incoming.end());

  std::array<bool, N> waiting{};  // this slot already changed, or has events waiting
  bool anyDown = false;
  for (const ButtonEvent& e : queue) {
    // Once a slot has changed, all its later events wait, even repeats, so their order is kept.
    if (waiting[e.slot]) {
      deferred.push_back(e);
      continue;
    }
    uint8_t& s = state[e.slot];
    const bool held = (s & kHeld) != 0;
    // A dropped event does not mark the slot as waiting, so a real change later in the queue still
    // applies this frame.
    if (e.down == held) continue;  // a repeat, or the release of a key we never saw go down
    s = e.down ? (kHeld | kDownEdge) : kUpEdge;
    anyDown = anyDown || e.down;
    waiting[e.slot] = true;
  }
  return anyDown;
}

void Input::update(const InputFrame& frame, float unscaledDelta) {
  // A negative time step would move the axes away from their targets, so it counts as zero.
  const float dt = std::max(unscaledDelta, 0.f);
  updateKeys(frame);
  _typedText = frame.text;
  updateMouse(frame);

  _gamepadConnected = frame.gamepadConnected;
  _touchScreen = frame.touchScreen;
  // Without a gamepad the stick reads 0, so a push held at the moment of unplugging does not
  // linger.
  _stickX = frame.gamepadConnected ? std::clamp(frame.gamepadLeftX, -1.f, 1.f) : 0.f;

  updateFocusMove(frame);

  for (NamedAxis& a : _axes) {
    auto held = [this](const std::vector<Key>& keys) {
      return std::any_of(keys.begin(), keys.end(), [this](Key k) { return key(k); });
    };
    // Holding both directions gives 0, which lets the axis fall back to rest.
    const int direction = (held(a.keys.positiveKeys()) ? 1 : 0) - (held(a.keys.negativeKeys()) ? 1 : 0);
    a.keys.step(direction, dt);
  }

  // Cleared each frame so that a window event is seen once.
  _window.fill(false);
  for (InputFrame::WindowEvent e : frame.window) _window[index(e)] = true;
  _resizedTo = frame.resizedTo;
}

// Keys are tested in a fixed order, Tab first, and the stick counts only when no key gave a move.
void Input::updateFocusMove(const InputFrame& frame) {
  using enum FocusMove;
  const bool shift = key(Key::LeftShift) || key(Key::RightShift);
  if (keyDown(Key::Tab)) {
    _focusMove = shift ? Previous : Next;
  } else if (keyDown(Key::Up) || keyDown(Key::PadUp)) {
    _focusMove = Up;
  } else if (keyDown(Key::Down) || keyDown(Key::PadDown)) {
    _focusMove = Down;
  } else if (keyDown(Key::Left) || keyDown(Key::PadLeft)) {
    _focusMove = Left;
  } else if (keyDown(Key::Right) || keyDown(Key::PadRight)) {
    _focusMove = Right;
  } else {
    _focusMove = None;
  }

  const float x = frame.gamepadConnected ? std::clamp(frame.gamepadLeftX, -1.f, 1.f) : 0.f;
  const float y = frame.gamepadConnected ? std::clamp(frame.gamepadLeftY, -1.f, 1.f) : 0.f;
  const float push = std::max(std::abs(x), std::abs(y));
  // A push to 0.6 moves the focus; easing to 0.4 and pushing to 0.6 again does nothing, because
  // only a value below 0.3 rearms the stick.
  if (push < kStickNavRearm) {
    _stickNavArmed = true;
  } else if (push > kStickNavPush && _stickNavArmed) {
    // The push is used up even when a key already chose the move, so it cannot cause a second one
    // a frame later.
    _stickNavArmed = false;
    // The larger deflection picks the direction, horizontal on a tie; the stick's y is positive
    // upwards.
    if (_focusMove == None) _focusMove = std::abs(x) >= std::abs(y) ? (x > 0 ? Right : Left) : (y > 0 ? Up : Down);
  }

  _pointerActive = frame.mousePosition.has_value() || !frame.mouseButtons.empty() ||
                   std::any_of(frame.touches.begin(), frame.touches.end(),
                               [](const InputFrame::TouchEvent& t) { return t.kind == InputFrame::TouchKind::Down; });
}

void Input::updateKeys(const InputFrame& frame) {
  std::vector<ButtonEvent> incoming;
  incoming.reserve(frame.keys.size());
  for (const InputFrame::KeyEvent& e : frame.keys) {
    // Count is one past the last slot, so letting it through would index outside the state array.
    if (e.key == Key::Unknown || e.key == Key::Count) continue;
    incoming.push_back({static_cast<size_t>(e.key), e.down});
    // The phone's back button does whatever Escape does, and so does a
    // gamepad's B button.
    if (e.key == Key::PadB) incoming.push_back({static_cast<size_t>(Key::Back), e.down});
    // PadB therefore fills three slots, PadB, Back and Escape, each with its own edges.
    if (e.key == Key::Back || e.key == Key::PadB) incoming.push_back({static_cast<size_t>(Key::Escape), e.down});
  }
  _anyKeyDown = applyEdges(_keys, _deferredKeys, incoming);
}

void Input::updateMouse(const InputFrame& frame) {
  std::vector<ButtonEvent> incoming;
  incoming.reserve(frame.mouseButtons.size());
  for (const InputFrame::MouseButtonEvent& e : frame.mouseButtons) {
    if (e.button == MouseButton::Count) continue;
    incoming.push_back({static_cast<size_t>(e.button), e.down});
  }
  applyEdges(_buttons, _deferredButtons, incoming);

  // The left button makes a touch of its own while no finger is involved.
  std::vector<InputFrame::TouchEvent> touches = frame.touches;
  // The tracker has not yet seen this frame's touches, so both it and the frame are checked.
  const bool fingers = !frame.touches.empty() || _touches.realFingerPresent();
  // Fingers only prevent a mouse touch from starting; one already begun runs on until the button
  // is released.
  for (const InputFrame::MouseButtonEvent& e : frame.mouseButtons) {
    if (e.button != MouseButton::Left) continue;
    if (e.down && !_mouseTouchHeld && !fingers) {
      touches.push_back({kMouseFingerId, InputFrame::TouchKind::Down, e.position});
      _mouseTouchHeld = true;
    } else if (!e.down && _mouseTouchHeld) {
      touches.push_back({kMouseFingerId, InputFrame::TouchKind::Up, e.position});
      _mouseTouchHeld = false;
    }
  }
  _mouseMoved = frame.mousePosition.has_value();
  if (frame.mousePosition) {
    _mousePosition = *frame.mousePosition;
    // The move is added last because the position is where the mouse ended up. After a release in
    // this frame the flag is off and no move follows.
    if (_mouseTouchHeld) touches.push_back({kMouseFingerId, InputFrame::TouchKind::Move, _mousePosition});
  }
  _touches.update(touches);
}

const Input::NamedAxis* Input::findAxis(std::string_view name) const {
  for (const NamedAxis& a : _axes) {
    if (a.name == name) return &a;
  }
  // The insertion succeeds only the first time a name is seen, which limits the log to one report
  // per name.
  if (_reportedUnknown.insert(std::string(name)).second) {
    logProblem("Input: there is no axis named '" + std::string(name) + "'; it reads 0");
  }
  return nullptr;
}

// Rescaling makes the value start from 0 at the edge of the dead zone instead of jumping to 0.19:
// a deflection of 0.595 gives 0.405 / 0.81 = 0.5, with the sign restored.
float Input::stickValue() const {
  const float magnitude = std::abs(_stickX);
  if (magnitude < kStickDeadZone) return 0;
  return std::copysign((magnitude - kStickDeadZone) / (1 - kStickDeadZone), _stickX);
}

float Input::axis(std::string_view name) const {
  if (auto it = _overrides.find(name); it != _overrides.end()) return it->second;
  const NamedAxis* a = findAxis(name);
  if (!a) return 0;
  const float keys = a->keys.value();
  const float stick = a->usesStick ? stickValue() : 0.f;
  // Magnitudes are compared but the signed value is returned: keys at 0.6 and stick at -0.8 read
  // -0.8. A tie goes to the keys.
  return std::abs(stick) > std::abs(keys) ? stick : keys;
}

float Input::axisRaw(std::string_view name) const {
  if (auto it = _overrides.find(name); it != _overrides.end()) return it->second;
  const NamedAxis* a = findAxis(name);
  if (!a) return 0;
  const float keys = static_cast<float>(a->keys.raw());
  const float stick = a->usesStick ? stickValue() : 0.f;
  // A held direction has magnitude 1, which the stick cannot exceed, so the stick shows only while
  // the keys give 0.
  return std::abs(stick) > std::abs(keys) ? stick : keys;
}

// The value is stored unclamped and returned as it is by both axis reads until cleared; the name
// need not belong to an existing axis.
void Input::setAxisOverride(std::string_view name, float value) {
  _overrides.insert_or_assign(std::string(name), value);
}

void Input::clearAxisOverride(std::string_view name) {
  if (auto it = _overrides.find(name); it != _overrides.end()) _overrides.erase(it);
}

void Input::setVirtualAxis(std::string_view name, float value) {
  _virtualAxes.insert_or_assign(std::string(name), value);
}

// Virtual axes live in a map of their own, which axis and axisRaw do not consult, so callers must
// read them here.
float Input::virtualAxis(std::string_view name) const {
  auto it = _virtualAxes.find(name);
  return it == _virtualAxes.end() ? 0.f : it->second;
}

}  // namespace bb
