#pragma once

namespace bb {

class ImguiContext;

// A screen drawn with the immediate-mode interface: the interface system
// calls onInterface once per pass (each frame, after the after-frame work)
// for every drawer registered with it, in the order they registered.
// Behaviours get this by deriving from ImguiBehaviour.
class ImguiDrawer {
 public:
  virtual ~ImguiDrawer() = default;
  virtual void onInterface(ImguiContext& gui) = 0;
};

}  // namespace bb
