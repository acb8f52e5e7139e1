#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/LoadContext.h"
#include "platform/content/ValueDecode.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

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

// One kind of component content files can name: how to add it to an object,
// recognise it, and set its fields from a "fields" object.
class ComponentType {
 public:
  explicit ComponentType(std::string name) : _name(std::move(name)) {}
  virtual ~ComponentType() = default;

  const std::string& name() const { return _name; }
  virtual Component& add(GameObject& object) const = 0;
  virtual bool is(const Component& component) const = 0;
  // Reads every field given; unknown names and bad values are reported and
  // skipped, so one mistake does not hide the next.
  virtual CompiledFields compile(const Value& fields, FieldReader& reader) const = 0;
  virtual std::vector<std::string> fieldNames() const = 0;

  // Reads and sets the fields at once (a file's own components).
  void apply(Component& component, const Value& fields, LoadContext& context) const {
    compile(fields, context).applyTo(component, context);
  }

 private:
  std::string _name;
};

// Values read with the context: assets by name, the rest as plain values.
inline bool decodeIn(const Value& v, Sprite*& out, FieldReader& context) { return context.sprite(v, out); }
inline bool decodeIn(const Value& v, const Sprite*& out, FieldReader& context) {
  Sprite* s = nullptr;
  if (!context.sprite(v, s)) return false;
  out = s;
  return true;
}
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

// A platform component (SpriteRenderer, Rigidbody2D, ...) and its fields,
// each read by a setter. Fields are listed where the type is described, in
// the same words as the component's header. Plain values are read once, when
// the fields are compiled; custom fields read theirs each time they are set.
template <class C>
class PlatformType final : public ComponentType {
 public:
  using Apply = std::function<void(C&, const Value&, LoadContext&)>;
  // Reads a value; an empty setter when it is wrong (reported).
  using Compile = std::function<FieldSetter(const Value&, FieldReader&)>;

  explicit PlatformType(std::string name) : ComponentType(std::move(name)) {}

  // A field whose value decodes to the setter's parameter type.
  // The setter may belong to a base class (Collider2D::setEnabled).
  template <class B, class V>
  PlatformType& value(const char* field, void (B::*setter)(V)) {
    return value(field, setter, FieldRange{});
  }
  // A number field that content may only set within `range`.
  template <class B, class V>
  PlatformType& value(const char* field, void (B::*setter)(V), FieldRange range) {
    static_assert(std::is_base_of_v<B, C>);
    using T = std::remove_cvref_t<V>;
    return compiled(field, [setter, range](const Value& v, FieldReader& reader) -> FieldSetter {
      T decoded{};
      if (!decodeIn(v, decoded, reader)) return {};
      if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (!checkRange(v, range, std::is_integral_v<T>, reader.problems())) return {};
      }
      return [setter, decoded](Component& c, LoadContext&) { (static_cast<C&>(c).*setter)(decoded); };
    });
  }
  // An enum written by name; `names` in the enum's order.
  template <class B, class E>
  PlatformType& named(const char* field, void (B::*setter)(E), std::vector<std::string> names) {
    static_assert(std::is_base_of_v<B, C> && std::is_enum_v<E>);
    return compiled(field, [setter, names](const Value& v, FieldReader& reader) -> FieldSetter {
      int32_t index = 0;
      if (!decodeName(v, names, index, reader.problems())) return {};
      return [setter, index](Component& c, LoadContext&) { (static_cast<C&>(c).*setter)(static_cast<E>(index)); };
    });
  }
  // A field of a shape of its own: `read` turns the value into a T once,
  // the setter takes it for each component.
  template <class T, class B, class V>
  PlatformType& parsed(const char* field, bool (*read)(const Value&, T&, FieldReader&), void (B::*setter)(V)) {
    static_assert(std::is_base_of_v<B, C>);
    return compiled(field, [read, setter](const Value& v, FieldReader& reader) -> FieldSetter {
      T decoded{};
      if (!read(v, decoded, reader)) return {};
      return [setter, decoded](Component& c, LoadContext&) { (static_cast<C&>(c).*setter)(decoded); };
    });
  }
  // A reference to another object of the load, set once the tree exists.
  PlatformType& object(const char* field, std::function<void(C&, GameObject*, const Value&, Resolver&)> set) {
    std::string name = field;
    return custom(field, [set, name](C& c, const Value& v, LoadContext& context) {
      context.defer(c, name, [&c, set, v](Resolver& r) {
        GameObject* target = r.object(v);
        if (target || v.isNull()) set(c, target, v, r);
      });
    });
  }
  // A field read by `apply` each time it is set.
  PlatformType& custom(const char* field, Apply apply) {
    return compiled(field, [apply](const Value& v, FieldReader&) -> FieldSetter {
      return [apply, v](Component& c, LoadContext& context) { apply(static_cast<C&>(c), v, context); };
    });
  }

  Component& add(GameObject& object) const override { return object.addComponent<C>(); }
  bool is(const Component& component) const override { return dynamic_cast<const C*>(&component) != nullptr; }

  CompiledFields compile(const Value& fields, FieldReader& reader) const override {
    CompiledFields out{this, {}};
    for (const auto& [key, value] : fields.members()) {
      const Compile* read = find(key);
      if (!read) {
        reader.problems().add(value, "unknown field \"" + key + "\" of " + name() + didYouMean(key, fieldNames()));
        continue;
      }
      if (FieldSetter set = (*read)(value, reader)) out.setters.push_back(std::move(set));
    }
    return out;
  }

  std::vector<std::string> fieldNames() const override {
    std::vector<std::string> names;
    for (const auto& [field, read] : _fields) names.push_back(field);
    return names;
  }

 private:
  PlatformType& compiled(const char* field, Compile read) {
    _fields.emplace_back(field, std::move(read));
    return *this;
  }
  const Compile* find(const std::string& field) const {
    for (const auto& [name, read] : _fields) {
      if (name == field) return &read;
    }
    return nullptr;
  }
  std::vector<std::pair<std::string, Compile>> _fields;
};

}  // namespace bb
