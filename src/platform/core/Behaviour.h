#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bb {

struct ClassInfo;
struct MethodDesc;

// Base of the game's behaviour classes. Adds what the game asks of the
// platform beyond the hooks: delayed calls of its own methods by name and
// timed routines. Each derived class registers its fields and callable
// methods with `static void describe(ClassBuilder<T>&)`.
class Behaviour : public Component {
 public:
  bool isBehaviour() const override { return true; }
  const ClassInfo& classInfo() const;

  // Calls the registered method `name` after `delaySeconds` of game time.
  // An unknown name is a programming error: reported and ignored.
  void invoke(std::string_view name, float delaySeconds);
  // The same with the method resolved once (resolveMethod), for calls made
  // often: scheduling it then looks no name up.
  void invoke(const MethodDesc& method, float delaySeconds);
  // The registered method `name` that invoke can call; null, and reported,
  // when the class has none.
  const MethodDesc* resolveMethod(std::string_view name) const;
  // Runs the routine's first step now, then one step per frame.
  void startRoutine(Routine routine);
  // Starts the routine registered under `name`.
  void startRoutine(std::string_view name);

  // Expires when this behaviour is destroyed: delayed calls and routines
  // hold it so they never reach a behaviour that is gone.
  std::weak_ptr<void> lifeToken() const { return _life; }

 private:
  std::shared_ptr<int> _life = std::make_shared<int>(0);
  mutable const ClassInfo* _class = nullptr;
};

}  // namespace bb
