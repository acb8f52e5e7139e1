#pragma once
#include "platform/content/ComponentType.h"
#include "platform/core/Registry.h"

namespace bb {

// A game behaviour as content sees it: made through its ClassInfo and filled
// through its registered fields, by the kind of each field.
class BehaviourType final : public ComponentType {
 public:
  explicit BehaviourType(const ClassInfo& info) : ComponentType(info.name), _info(info) {}

  Component& add(GameObject& object) const override;
  bool is(const Component& component) const override;
  CompiledFields compile(const Value& fields, FieldReader& reader) const override;
  std::vector<std::string> fieldNames() const override;

 private:
  FieldSetter read(const FieldDesc& field, const Value& v, FieldReader& reader) const;

  const ClassInfo& _info;
};

}  // namespace bb
