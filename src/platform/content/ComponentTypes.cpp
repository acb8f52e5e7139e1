#include "platform/content/ComponentTypes.h"

#include "platform/content/BehaviourType.h"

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
  for (const auto& type : _platform) {
    if (type->name() == name) return type.get();
  }
  const ClassInfo* info = Registry::global().byName(name);
  if (!info) return nullptr;
  auto& slot = _behaviours[info];
  if (!slot) slot = std::make_unique<BehaviourType>(*info);
  return slot.get();
}

std::vector<std::string> ComponentTypes::names() const {
  std::vector<std::string> list;
  for (const auto& type : _platform) list.push_back(type->name());
  for (const ClassInfo* info : Registry::global().all()) list.push_back(info->name);
  return list;
}

std::vector<const ComponentType*> ComponentTypes::platformTypes() const {
  std::vector<const ComponentType*> list;
  for (const auto& type : _platform) list.push_back(type.get());
  return list;
}

}  // namespace bb
