#pragma once
#include <optional>

#include "platform/input/InputFrame.h"

union SDL_Event;

namespace bb {

// The first game controller plugged in: its left stick and its buttons, which
// arrive as the Pad... keys. Follows
// controllers being added and removed; a second one takes over when the
// first goes away. Controllers are looked for from start() on: the window
// starts it after its first frame, which then need not wait for the
// device scan.
class SdlGamepad {
 public:
  SdlGamepad() = default;
  ~SdlGamepad();
  SdlGamepad(const SdlGamepad&) = delete;
  SdlGamepad& operator=(const SdlGamepad&) = delete;

  // Starts SDL's controller support and opens the first one (once).
  void start();
  // Reacts to controller added/removed events; other events are ignored.
  void handle(const SDL_Event& event);
  // A button of the open controller going down or up, as a key.
  std::optional<InputFrame::KeyEvent> buttonKey(const SDL_Event& event) const;
  bool connected() const { return _instanceId >= 0; }
  // -1..1, raw (no dead zone); y is up.
  float leftX() const;
  float leftY() const;

 private:
  void openFirst();
  void close();
  // The open controller is found again by its instance id, which keeps SDL's
  // types out of this header.
  int _instanceId = -1;
  bool _initialised = false;
};

}  // namespace bb
