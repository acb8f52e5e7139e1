/*
 * Keeps one reader per registered component type and hands it out by name; a reader is made on the
 * first lookup, keyed by the registry's ClassInfo, and reused after that.
 */
#include "platform/content/ComponentTypes.h"

namespace bb {

ComponentTypes& ComponentTypes::global() {
  static ComponentTypes types;
  return types;
}

ComponentTypes::ComponentTypes() {
  describePhysicsTypes(*this);
  describeRenderTypes(*this);
  describeAudioTypes(*this);
  describeUiTypes(*this);
}

const ComponentType* ComponentTypes::find(std::string_view name) {
  const ClassInfo* info = Registry::global().byName(name);
  if (!info) return nullptr;
  auto& slot = _readers[info];
  if (!slot) {
    // A type with no entry here gets a null pointer. Entries of a std::map do not move, so the
    // reader may keep this address while other parts are added.
    const auto customs = _customs.find(info);
    slot = std::make_unique<ComponentType>(*info, customs == _customs.end() ? nullptr : &customs->second);
  }
  return slot.get();
}

std::vector<std::string> ComponentTypes::names() const {
  std::vector<std::string> list;
  for (const ClassInfo* info : Registry::global().all()) list.push_back(info->name);
  return list;
}

}  // namespace bb
