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

// One kind of component content files can name: how to add it to an object,
// recognise it, and set its fields from a "fields" object.
class ComponentType {
 public:
  explicit ComponentType(std::string name) : _name(std::move(name)) {}
  virtual ~ComponentType() = default;

  const std::string& name() const { return _name; }
  virtual Component& add(GameObject& object) const = 0;
  virtual bool is(const Component& component) const = 0;
  // Sets every field given; unknown names and bad values are reported and
  // skipped, so one mistake does not hide the next.
  virtual void apply(Component& component, const Value& fields, LoadContext& context) const = 0;
  virtual std::vector<std::string> fieldNames() const = 0;

 private:
  std::string _name;
};

// Values read with the context: assets by name, the rest as plain values.
inline bool decodeIn(const Value& v, Sprite*& out, LoadContext& context) { return context.sprite(v, out); }
inline bool decodeIn(const Value& v, const Sprite*& out, LoadContext& context) {
  Sprite* s = nullptr;
  if (!context.sprite(v, s)) return false;
  out = s;
  return true;
}
inline bool decodeIn(const Value& v, AudioClip*& out, LoadContext& context) { return context.clip(v, out); }
template <class T>
bool decodeIn(const Value& v, T& out, LoadContext& context) {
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
// the same words as the component's header.
template <class C>
class PlatformType final : public ComponentType {
 public:
  using Apply = std::function<void(C&, const Value&, LoadContext&)>;

  explicit PlatformType(std::string name) : ComponentType(std::move(name)) {}

  // A field whose value decodes to the setter's parameter type.
  // The setter may belong to a base class (Collider2D::setEnabled).
  template <class B, class V>
  PlatformType& value(const char* field, void (B::*setter)(V)) {
    static_assert(std::is_base_of_v<B, C>);
    using T = std::remove_cvref_t<V>;
    return custom(field, [setter](C& c, const Value& v, LoadContext& context) {
      T decoded{};
      if (decodeIn(v, decoded, context)) (c.*setter)(std::move(decoded));
    });
  }
  // A number field that content may only set within `range`.
  template <class B, class V>
  PlatformType& value(const char* field, void (B::*setter)(V), FieldRange range) {
    static_assert(std::is_base_of_v<B, C> && std::is_arithmetic_v<std::remove_cvref_t<V>>);
    using T = std::remove_cvref_t<V>;
    return custom(field, [setter, range](C& c, const Value& v, LoadContext& context) {
      T decoded{};
      if (decodeIn(v, decoded, context) && checkRange(v, range, std::is_integral_v<T>, context.problems())) {
        (c.*setter)(decoded);
      }
    });
  }
  // An enum written by name; `names` in the enum's order.
  template <class B, class E>
  PlatformType& named(const char* field, void (B::*setter)(E), std::vector<std::string> names) {
    static_assert(std::is_base_of_v<B, C> && std::is_enum_v<E>);
    return custom(field, [setter, names](C& c, const Value& v, LoadContext& context) {
      int32_t index = 0;
      if (decodeName(v, names, index, context.problems())) (c.*setter)(static_cast<E>(index));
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
  PlatformType& custom(const char* field, Apply apply) {
    _fields.emplace_back(field, std::move(apply));
    return *this;
  }

  Component& add(GameObject& object) const override { return object.addComponent<C>(); }
  bool is(const Component& component) const override { return dynamic_cast<const C*>(&component) != nullptr; }

  void apply(Component& component, const Value& fields, LoadContext& context) const override {
    C& c = static_cast<C&>(component);
    for (const auto& [key, value] : fields.members()) {
      const Apply* apply = find(key);
      if (!apply) {
        context.problems().add(value, "unknown field \"" + key + "\" of " + name() + didYouMean(key, fieldNames()));
        continue;
      }
      (*apply)(c, value, context);
    }
  }

  std::vector<std::string> fieldNames() const override {
    std::vector<std::string> names;
    for (const auto& [field, apply] : _fields) names.push_back(field);
    return names;
  }

 private:
  const Apply* find(const std::string& field) const {
    for (const auto& [name, apply] : _fields) {
      if (name == field) return &apply;
    }
    return nullptr;
  }
  std::vector<std::pair<std::string, Apply>> _fields;
};

}  // namespace bb
