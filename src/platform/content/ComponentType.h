#pragma once
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/LoadContext.h"
#include "platform/content/ValueDecode.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace bb {

class ComponentType;

// Sets one field, already read, on a component of its type. References
// still wait for the whole load, so setting one defers it in the context.
using FieldSetter = std::function<void(Component&, LoadContext&)>;

// A "fields" object read once: the component type and a setter per field
// given. A template's components are read so when the template is, and
// every copy only runs the setters.
struct CompiledFields {
  const ComponentType* type = nullptr;
  std::vector<FieldSetter> setters;

  void applyTo(Component& component, LoadContext& context) const {
    for (const FieldSetter& set : setters) set(component, context);
  }
};

// Reads "fields" objects for one registered type of component: plain
// settings by their kind, Custom ones with the reader the part's
// description gave. Unknown names and bad values are reported and
// skipped, so one mistake does not hide the next.
class ComponentType {
 public:
  // Reads a Custom setting; an empty setter when the value is wrong (reported).
  using CustomRead = std::function<FieldSetter(const Value&, FieldReader&)>;
  using CustomReads = std::map<std::string, CustomRead, std::less<>>;

  ComponentType(const ClassInfo& info, const CustomReads* customs) : _info(info), _customs(customs) {}

  const std::string& name() const { return _info.name; }
  const ClassInfo& info() const { return _info; }
  Component& add(GameObject& object) const { return _info.add(object); }
  bool is(const Component& component) const { return _info.is(component); }
  std::vector<std::string> fieldNames() const;

  CompiledFields compile(const Value& fields, FieldReader& reader) const;
  // Reads and sets the fields at once (a file's own components).
  void apply(Component& component, const Value& fields, LoadContext& context) const {
    compile(fields, context).applyTo(component, context);
  }

 private:
  FieldSetter read(const FieldDesc& field, const Value& v, FieldReader& reader) const;

  const ClassInfo& _info;
  const CustomReads* _customs;  // null for a behaviour
};

// Values read with the context: assets by name, the rest as plain values.
inline bool decodeIn(const Value& v, Sprite*& out, FieldReader& context) { return context.sprite(v, out); }
inline bool decodeIn(const Value& v, AudioClip*& out, FieldReader& context) { return context.clip(v, out); }
template <class T>
bool decodeIn(const Value& v, T& out, FieldReader& context) {
  if constexpr (std::is_same_v<T, int>) {
    int32_t n = 0;
    if (!decode(v, n, context.problems())) return false;
    out = n;
    return true;
  } else {
    return decode(v, out, context.problems());
  }
}

// Describes a platform part (SpriteRenderer, Rigidbody2D, ...) in the
// registry: each setting by the part's setter, in the same words as the
// part's header. Settings of a shape of their own are read by functions
// kept here, in the content layer.
template <class C>
class PartType {
 public:
  using Apply = std::function<void(C&, const Value&, LoadContext&)>;

  PartType(ClassInfo& info, ComponentType::CustomReads& customs) : _builder(info), _customs(customs) {}

  // A setting whose value decodes to the setter's parameter type.
  template <class B, class V>
  PartType& value(const char* field, void (B::*setter)(V)) {
    _builder.setter(field, setter);
    return *this;
  }
  // A number setting that content may only set within `range`.
  template <class B, class V>
  PartType& value(const char* field, void (B::*setter)(V), FieldRange range) {
    _builder.setter(field, setter).range = range;
    return *this;
  }
  // An enum written by name; `names` in the enum's order.
  template <class B, class E>
  // NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the registry below
  PartType& named(const char* field, void (B::*setter)(E), std::vector<std::string> names) {
    static_assert(std::is_enum_v<E>);
    _builder.setter(field, setter).enumNames = std::move(names);
    return *this;
  }
  // A setting of a shape of its own: `read` turns the value into a T once,
  // the setter takes it for each component.
  template <class T, class B, class V>
  PartType& parsed(const char* field, bool (*read)(const Value&, T&, FieldReader&), void (B::*setter)(V)) {
    static_assert(std::is_base_of_v<B, C>);
    return customRead(field, [read, setter](const Value& v, FieldReader& reader) -> FieldSetter {
      T decoded{};
      if (!read(v, decoded, reader)) return {};
      return [setter, decoded](Component& c, LoadContext&) { (static_cast<C&>(c).*setter)(decoded); };
    });
  }
  // A reference to another object of the load, set once the tree exists.
  PartType& object(const char* field, std::function<void(C&, GameObject*, const Value&, Resolver&)> set) {
    std::string name = field;
    return custom(field, [set, name](C& c, const Value& v, LoadContext& context) {
      context.defer(c, name, [&c, set, v](Resolver& r) {
        GameObject* target = r.object(v);
        if (target || v.isNull()) set(c, target, v, r);
      });
    });
  }
  // A setting read by `apply` each time it is set.
  PartType& custom(const char* field, Apply apply) {
    return customRead(field, [apply](const Value& v, FieldReader&) -> FieldSetter {
      return [apply, v](Component& c, LoadContext& context) { apply(static_cast<C&>(c), v, context); };
    });
  }

 private:
  PartType& customRead(const char* field, ComponentType::CustomRead read) {
    _builder.custom(field);
    _customs[field] = std::move(read);
    return *this;
  }

  PartBuilder<C> _builder;
  ComponentType::CustomReads& _customs;
};

}  // namespace bb
