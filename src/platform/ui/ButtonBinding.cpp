/*
 * Finds the registered method a button's binding names among the target's behaviours and calls it,
 * passing the stored int if there is one.
 */
#include "platform/ui/ButtonBinding.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace bb {

const MethodDesc* bindingMethod(const ClassInfo& info, std::string_view method, bool withInt) {
  // An int and a plain overload register as two entries of the same name.
  for (const MethodDesc& m : info.methods) {
    if (m.name != method) continue;
    // The kind has to match as well as the name: with an int argument, an entry that has only the
    // plain call is passed over and the search goes on to a later entry.
    if (withInt ? static_cast<bool>(m.callWithInt) : static_cast<bool>(m.call)) return &m;
  }
  return nullptr;
}

bool callBinding(const ButtonBinding& binding, std::string_view origin) {
  const bool withInt = binding.argument.has_value();
  if (binding.target) {
    for (const auto& component : binding.target->components()) {
      if (!component->isBehaviour()) continue;
      // This cast is unchecked, so the isBehaviour() test has to come first.
      auto& behaviour = static_cast<Behaviour&>(*component);
      const MethodDesc* m = bindingMethod(behaviour.classInfo(), binding.method, withInt);
      if (!m) continue;
      if (withInt) {
        m->callWithInt(behaviour, *binding.argument);
      } else {
        m->call(behaviour);
      }
      return true;
    }
  }
  // A null target skips the loop and ends here too, logged as '(none)'.
  logProblem(std::string(origin) + ": no behaviour on '" + (binding.target ? binding.target->name() : "(none)") +
             "' has a method '" + binding.method + (withInt ? "(int)" : "()") + "' to call");
  return false;
}

}  // namespace bb
