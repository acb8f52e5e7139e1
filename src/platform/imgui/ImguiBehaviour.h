#pragma once
#include "platform/core/Behaviour.h"
#include "platform/imgui/ImguiDrawer.h"

namespace bb {

class ImguiSystem;

// A behaviour that draws an immediate-mode screen: it takes part in the
// interface passes while its object is active. A class that overrides
// onEnable or onDisable must call these versions too.
class ImguiBehaviour : public Behaviour, public ImguiDrawer {
 public:
  ~ImguiBehaviour() override;
  void onEnable() override;
  void onDisable() override;

 private:
  ImguiSystem* _system = nullptr;
};

}  // namespace bb
