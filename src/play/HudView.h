#pragma once
#include <cstdint>
#include <string>

namespace bb {

// The HUD as the paddle sees it: the indicators it keeps up to date (paddle
// size, lights-out time, the opening countdown) and the two switches it
// reads (sound, on-screen controls).
class HudView {
 public:
  // The paddle's size step, -3 to +3, every frame.
  virtual void paddleBonus(int32_t size) = 0;
  virtual void lightBonusOn() = 0;
  virtual void lightBonusOff() = 0;
  virtual void lightBonusTime(const std::string& text) = 0;
  // The whole seconds of the opening countdown still to go, from 3 down.
  virtual void showCountDown(int32_t seconds) = 0;
  virtual void hideCountDown() = 0;
  virtual bool isSoundOn() const = 0;
  virtual bool usesTouchControls() const = 0;
  // Switches the on-screen controls on (a finger touched the screen).
  virtual void showTouchControls() = 0;

 protected:
  ~HudView() = default;
};

}  // namespace bb
