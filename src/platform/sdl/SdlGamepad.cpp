#include "platform/sdl/SdlGamepad.h"

#include <SDL.h>

#include <algorithm>

namespace bb {

SdlGamepad::SdlGamepad() {
  _initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (_initialised) openFirst();
}

SdlGamepad::~SdlGamepad() {
  if (_controller) SDL_GameControllerClose(_controller);
  if (_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::openFirst() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
      _controller = c;
      _instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      return;
    }
  }
}

void SdlGamepad::handle(const SDL_Event& event) {
  if (!_initialised) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED && !_controller) {
    openFirst();
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && _controller && event.cdevice.which == _instanceId) {
    SDL_GameControllerClose(_controller);
    _controller = nullptr;
    _instanceId = -1;
    openFirst();
  }
}

float SdlGamepad::leftX() const {
  if (!_controller) return 0;
  const Sint16 raw = SDL_GameControllerGetAxis(_controller, SDL_CONTROLLER_AXIS_LEFTX);
  return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
}

}  // namespace bb
