#include "platform/sdl/SdlGamepad.h"

#include <SDL.h>

#include <algorithm>

namespace bb {

void SdlGamepad::start() {
  if (_initialised) return;
  _initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (_initialised) openFirst();
}

SdlGamepad::~SdlGamepad() {
  close();
  if (_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::openFirst() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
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
  if (event.type == SDL_CONTROLLERDEVICEADDED && !connected()) {
    openFirst();
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && event.cdevice.which == _instanceId) {
    close();
    openFirst();
  }
}

float SdlGamepad::leftX() const {
  SDL_GameController* c = connected() ? SDL_GameControllerFromInstanceID(_instanceId) : nullptr;
  if (!c) return 0;
  const Sint16 raw = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
}

}  // namespace bb
