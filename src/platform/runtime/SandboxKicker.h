#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace bb {

class Rigidbody2D;
class Text;

// The engine sandbox's one behaviour: its button gives every ball a kick
// and counts the kicks on a label, so bodies, buttons and text can be seen
// working together before any game code runs.
class SandboxKicker : public Behaviour {
 public:
  std::vector<Rigidbody2D*> balls;
  Text* label = nullptr;
  float kick = 6;
  int32_t kicks = 0;

  static void describe(ClassBuilder<SandboxKicker>& c);
  void onStart() override;
  void kickBalls();

 private:
  void showCount();
};

void registerRuntimeClasses();

}  // namespace bb
