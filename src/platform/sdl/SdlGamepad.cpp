/*
 * Keeps one SDL game controller open, known by its instance id, and turns its buttons into Pad
 * keys and its left stick into floats. Until start() has brought up the controller subsystem,
 * handle() ignores events, the id stays -1 and the stick reads 0. After that, device events move
 * the id from one controller to the next through close() and openFirst().
 */
#include "platform/sdl/SdlGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "platform/sdl/SdlSubsystems.h"

namespace bb {
namespace {
Key padKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::PadY;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::PadSelect;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::PadRight;
    default:
      return Key::Unknown;
  }
}

// Looks the controller up on each call, so one that is gone reads as 0. SDL's axes run from -32768
// to 32767: the lowest value divides to just under -1, which the clamp brings back to -1.
float axisValue(int instanceId, SDL_GameControllerAxis axis) {
  SDL_GameController* c = instanceId >= 0 ? SDL_GameControllerFromInstanceID(instanceId) : nullptr;
  if (!c) return 0;
  const Sint16 raw = SDL_GameControllerGetAxis(c, axis);
  return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
}
}  // namespace

void SdlGamepad::start() {
  if (_initialised) return;
  {
    // The inner scope releases the lock before openFirst() goes through the devices.
    std::lock_guard starting(sdlSubsystemLock());
    _initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  if (_initialised) openFirst();
}

SdlGamepad::~SdlGamepad() {
  // The controller has to be closed while its subsystem is still running.
  close();
  if (_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::openFirst() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
      // The index i shifts as devices come and go, so the instance id is what is kept.
      _instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      return;
    }
  }
}

void SdlGamepad::close() {
  if (_instanceId < 0) return;
  if (SDL_GameController* c = SDL_GameControllerFromInstanceID(_instanceId)) SDL_GameControllerClose(c);
  _instanceId = -1;
}

void SdlGamepad::handle(const SDL_Event& event) {
  if (!_initialised) return;
  // The added event carries a device index and the removed event an instance id, so only the
  // removal is compared with _instanceId.
  if (event.type == SDL_CONTROLLERDEVICEADDED && !connected()) {
    openFirst();
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && event.cdevice.which == _instanceId) {
    close();
    openFirst();
  }
}

std::optional<InputFrame::KeyEvent> SdlGamepad::buttonKey(const SDL_Event& event) const {
  if (event.type != SDL_CONTROLLERBUTTONDOWN && event.type != SDL_CONTROLLERBUTTONUP) return std::nullopt;
  if (event.cbutton.which != _instanceId) return std::nullopt;
  const Key key = padKey(event.cbutton.button);
  if (key == Key::Unknown) return std::nullopt;
  return InputFrame::KeyEvent{key, event.type == SDL_CONTROLLERBUTTONDOWN};
}

float SdlGamepad::leftX() const { return axisValue(_instanceId, SDL_CONTROLLER_AXIS_LEFTX); }

// SDL's y grows downwards; ours points up like the field's.
float SdlGamepad::leftY() const { return -axisValue(_instanceId, SDL_CONTROLLER_AXIS_LEFTY); }

}  // namespace bb
