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
  void apply(Component& component, const Value& fields, LoadContext& context) const override;
  std::vector<std::string> fieldNames() const override;

 private:
  void setField(Component& component, const FieldDesc& field, const Value& v, LoadContext& context) const;
  void setComponents(Component& component, const FieldDesc& field, const Value& v, LoadContext& context) const;

  const ClassInfo& _info;
};

}  // namespace bb
