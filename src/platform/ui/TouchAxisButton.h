#pragma once
#include <string>

#include "platform/ui/PointerHandler.h"

namespace bb {

// An on-screen control for phones: while a pointer holds it (from going
// down on it until it comes up, wherever it moves meanwhile) the virtual
// axis `axisName` of the Input reads `axisValue`, and 0 once released.
// With several held on one axis the one pressed last wins; releasing it
// hands the axis back to the one still held.
//
// Properties:
//   axisName   string  "Horizontal"
//   axisValue  float   1            -1 (left) or 1 (right)
//   enabled    bool    true         (UiComponent)
class TouchAxisButton : public PointerHandler {
 public:
  ~TouchAxisButton() override;

  const std::string& axisName() const { return _axisName; }
  void setAxisName(std::string name) { _axisName = std::move(name); }
  float axisValue() const { return _axisValue; }
  void setAxisValue(float value) { _axisValue = value; }

  // Pointers holding it now.
  int holds() const { return _holds; }
  bool held() const { return _holds > 0; }

  void pointerDown() override;
  void pointerUp(bool over) override;
  void pointerCancel() override;

  void onDisable() override;

 protected:
  void enabledChanged() override;

 private:
  void releaseAll();

  std::string _axisName = "Horizontal";
  float _axisValue = 1;
  int _holds = 0;
};

}  // namespace bb
