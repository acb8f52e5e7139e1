#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ComponentType.h"
#include "platform/core/Registry.h"

namespace bb {

// How content reads each type of the registry: the platform's parts,
// described once here (which puts them in the registry beside the game's
// behaviours), and a reader per type, made when a file first names it.
class ComponentTypes {
 public:
  static ComponentTypes& global();

  // Null when the registry has no type of that name.
  const ComponentType* find(std::string_view name);
  std::vector<std::string> names() const;

  template <class C>
  PartType<C> add(std::string name) {
    ClassInfo& info = Registry::global().addPart<C>(std::move(name));
    return PartType<C>(info, _customs[&info]);
  }

 private:
  ComponentTypes();
  std::map<const ClassInfo*, ComponentType::CustomReads> _customs;
  std::map<const ClassInfo*, std::unique_ptr<ComponentType>> _readers;
};

// The platform parts, by module (each in its own file).
void describePhysicsTypes(ComponentTypes& types);
void describeRenderTypes(ComponentTypes& types);
void describeAudioTypes(ComponentTypes& types);
void describeUiTypes(ComponentTypes& types);

}  // namespace bb
