/*
 * Stores class descriptions and finds them by name or type. The name map owns each description and
 * the type map only points at it, so both lead to one heap object whose address stays put as the
 * maps grow.
 */
#include "platform/core/Registry.h"

#include <cassert>

namespace bb {

const FieldDesc* ClassInfo::field(std::string_view n) const {
  // The first match wins if two fields share a name.
  for (const FieldDesc& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

const MethodDesc* ClassInfo::method(std::string_view n) const {
  for (const MethodDesc& m : methods) {
    if (m.name == n) return &m;
  }
  return nullptr;
}

Registry& Registry::global() {
  static Registry registry;
  return registry;
}

ClassInfo& Registry::insert(std::unique_ptr<ClassInfo> info) {
  ClassInfo& ref = *info;
  assert(!_byName.contains(ref.name) && "a class is registered twice");
  _byType[ref.type] = &ref;
  _byName[ref.name] = std::move(info);
  return ref;
}

const ClassInfo* Registry::byName(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::byType(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::all() const {
  std::vector<const ClassInfo*> list;
  // The map is sorted, so the list comes out in name order, not registration order.
  for (const auto& [name, info] : _byName) list.push_back(info.get());
  return list;
}

std::string Registry::componentTypeName(const std::string& rawTypeName) const {
  for (const auto& [name, info] : _byName) {
    // Nothing indexes raw type names, so this scans; an unregistered type keeps its raw name.
    if (info->type.name() == rawTypeName) return name;
  }
  return rawTypeName;
}

}  // namespace bb
