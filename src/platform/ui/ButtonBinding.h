#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bb {

class GameObject;
class Behaviour;
struct ClassInfo;
struct MethodDesc;

// One onClick call of a button: the behaviour on `target` that registered a
// method named `method` is called with `argument`, or with none.
struct ButtonBinding {
  GameObject* target = nullptr;
  std::string method;
  std::optional<int> argument;
};

// The registered method of a class that a binding with (or without) an int
// argument calls; null when the class has none of that name and kind.
// Content checks use this to validate bindings before any object exists.
const MethodDesc* bindingMethod(const ClassInfo& info, std::string_view method, bool withInt);

// Calls the binding on the first behaviour of its target that has the
// method; false (logged, naming `origin`) when there is none.
bool callBinding(const ButtonBinding& binding, std::string_view origin);

}  // namespace bb
