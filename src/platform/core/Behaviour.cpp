/*
 * Finds a behaviour's methods by name in its registered class and hands them to the scene, as
 * delayed calls or routines. A name that is not found is logged and nothing is queued. The scene
 * is reached through the owning object, so the behaviour must be attached first.
 */
#include "platform/core/Behaviour.h"

#include <string>
#include <typeindex>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"

namespace bb {

const ClassInfo& Behaviour::classInfo() const {
  // Looked up on first use, as typeid inside this base's constructor would not yet give the
  // derived class. The unregistered fallback is not cached, so a later call looks again.
  if (!_class) {
    _class = Registry::global().byType(std::type_index(typeid(*this)));
    if (!_class) {
      static const ClassInfo unregistered{"(unregistered)"};
      return unregistered;
    }
  }
  return *_class;
}

const MethodDesc* Behaviour::resolveMethod(std::string_view name) const {
  const MethodDesc* method = classInfo().method(name);
  if (!method || !method->call) {
    logProblem(classInfo().name + " has no method '" + std::string(name) + "' to call later");
    return nullptr;
  }
  return method;
}

void Behaviour::invoke(std::string_view name, float delaySeconds) {
  if (const MethodDesc* method = resolveMethod(name)) invoke(*method, delaySeconds);
}

void Behaviour::invoke(const MethodDesc& method, float delaySeconds) {
  // The due time is absolute: a delay of 0.5 asked for at 10 falls due at 10.5.
  scene().scheduler().schedule(*this, method, services().time.time + delaySeconds);
}

void Behaviour::startRoutine(Routine routine) {
  if (!routine.valid()) return;
  scene().routines().start(std::move(routine), gameObject(), lifeToken());
}

void Behaviour::startRoutine(std::string_view name) {
  const MethodDesc* method = classInfo().method(name);
  if (!method || !method->makeRoutine) {
    logProblem(classInfo().name + " has no routine '" + std::string(name) + "'");
    return;
  }
  startRoutine(method->makeRoutine(*this));
}

}  // namespace bb
