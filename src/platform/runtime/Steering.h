#pragma once

namespace bb {

class Engine;

// A player for headless runs: before each frame it looks at the running
// scene and plays through the input system and the UI, as a person would.
// The game supplies it (its autoplayer); a steered run without --frames
// ends on its own after a while.
class Steering {
 public:
  virtual ~Steering() = default;
  virtual void steer(Engine& engine, float dt) = 0;
};

}  // namespace bb
