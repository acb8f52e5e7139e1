#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ComponentType.h"
#include "platform/core/Registry.h"

namespace bb {

// Every component type content files can name: the platform's parts,
// described once here, then the game's behaviours from the Registry.
class ComponentTypes {
 public:
  static ComponentTypes& global();

  // Null when neither a platform part nor a registered behaviour has the name.
  const ComponentType* find(std::string_view name);
  std::vector<std::string> names() const;
  std::vector<const ComponentType*> platformTypes() const;

  template <class C>
  PlatformType<C>& add(std::string name) {
    Registry::global().nameComponentType(typeid(C), name);
    auto type = std::make_unique<PlatformType<C>>(name);
    PlatformType<C>& ref = *type;
    _platform.emplace_back(std::move(type));
    return ref;
  }

 private:
  ComponentTypes();
  std::vector<std::unique_ptr<ComponentType>> _platform;
  std::map<const ClassInfo*, std::unique_ptr<ComponentType>> _behaviours;
};

// The platform parts, by module (each in its own file).
void describePhysicsTypes(ComponentTypes& types);
void describeRenderTypes(ComponentTypes& types);
void describeAudioTypes(ComponentTypes& types);
void describeUiTypes(ComponentTypes& types);

}  // namespace bb
