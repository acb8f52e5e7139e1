#pragma once

union SDL_Event;

namespace bb {

// The first game controller plugged in, for the left stick. Follows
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
  bool connected() const { return _instanceId >= 0; }
  // -1..1, raw (no dead zone).
  float leftX() const;

 private:
  void openFirst();
  void close();
  // The open controller is found again by its instance id, which keeps SDL's
  // types out of this header.
  int _instanceId = -1;
  bool _initialised = false;
};

}  // namespace bb
