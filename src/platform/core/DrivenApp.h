#pragma once
#include <cstdint>

#include "platform/core/Services.h"

namespace bb {

struct InputFrame;
class RenderBackend;

// What a driver runs frame by frame: a window loop or a headless run feeds
// it input and time and asks it to draw. The engine is one; a driver knows
// only this, so it can sit below the engine that it runs.
class DrivenApp {
 public:
  virtual ~DrivenApp() = default;
  virtual void frame(const InputFrame& input, float realDelta) = 0;
  virtual void draw(RenderBackend& backend) = 0;
  // After the frame was drawn: a scene change asked for during it happens.
  virtual void endFrame() = 0;
  virtual void setScreen(Screen screen) = 0;
  virtual bool quitRequested() const = 0;
  // A scene failed to load mid-run (its problems were reported).
  virtual bool failed() const = 0;
  // Counts scene loads, so a driver can tell a new scene (even the same one
  // loaded again) from the one it drew last.
  virtual uint64_t scenesOpened() const = 0;
  // Whether the app wants full screen; the driver tells it of a change the
  // player made outside it (F11).
  virtual bool fullscreen() const = 0;
  virtual void setFullscreen(bool on) = 0;
  // The screen went full or back on its own (a browser's Escape, or its
  // page going full screen at the first tap): the app shows it, but does
  // not take it for the player's choice to remember.
  virtual void followFullscreen(bool on) = 0;
  // From now on the app's blocking waits (a pause before a scene change) do
  // not block: the driver takes each one after the frame that asked for it
  // (in milliseconds, 0 for none) and holds the next frames back as long.
  virtual void deferWaits() = 0;
  virtual int takeDeferredWait() = 0;
};

}  // namespace bb
