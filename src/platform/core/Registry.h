#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldRange.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace bb {

class Behaviour;
class Sprite;
class AudioClip;

// What a registered field holds. The content loader sets scene-set fields
// by kind, and the state dump prints every field by kind.
enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Color,
  IntList,
  FloatList,
  StringList,
  ColorList,
  Sprite,
  SpriteList,
  AudioClip,
  AudioClipList,
  Object,
  ObjectList,
  Transform,
  Component,
  ComponentList,  // a pointer (or list of pointers) to a component of one type
  Enum,           // an enum stored as int32, with its value names
  Custom,         // a platform part's setting of a shape of its own, read by the content layer
};

struct FieldDesc {
  std::string name;
  FieldKind kind;
  // A behaviour's field lives in the object: its address. A platform part
  // takes its settings through setters: `set` passes a value of the kind
  // (an Enum as int32) to the setter.
  std::function<void*(Component&)> address;
  std::function<void(Component&, const void* value)> set;
  // Component and ComponentList fields: the component type's name, a picker
  // that finds such a component on an object, and typed access to the slot.
  std::string componentType;
  std::function<Component*(GameObject&)> pick;
  std::function<std::vector<Component*>(void* slot)> read;  // one entry (or none) for a single pointer
  std::function<void(void* slot, Component*)> assign;       // sets, or appends to a list
  std::function<void(void* slot)> clear;
  std::vector<std::string> enumNames;  // Enum fields, by value
  std::optional<FieldRange> range;     // Int, Float and their lists: what content may set
};

struct MethodDesc {
  std::string name;
  std::function<void(Behaviour&)> call;              // no argument
  std::function<void(Behaviour&, int)> callWithInt;  // one integer argument (button bindings)
  std::function<Routine(Behaviour&)> makeRoutine;    // routines started by name
  bool takesInt() const { return static_cast<bool>(callWithInt); }
};

// One type of component: a behaviour of the game or a part of the
// platform (a sprite renderer, a rigid body), with its fields and, for
// behaviours, the methods that can be called by name.
struct ClassInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Behaviour>()> create;  // behaviours only
  std::function<Component&(GameObject&)> add;          // a new one on the object
  std::function<bool(const Component&)> is;
  std::vector<FieldDesc> fields;  // in declaration order
  std::vector<MethodDesc> methods;
  // Templates it copies by name while it runs (Scene::instantiate).
  std::vector<std::string> templates;

  bool isBehaviour() const { return static_cast<bool>(create); }
  const FieldDesc* field(std::string_view n) const;
  const MethodDesc* method(std::string_view n) const;
};

namespace detail {
// std::vector<C*> with C a component type.
template <class T>
struct ComponentList : std::false_type {};
template <class C>
struct ComponentList<std::vector<C*>> : std::bool_constant<std::is_base_of_v<Component, C>> {
  using Element = C;
};

// The kinds that need no more than the field's type; Sprite and AudioClip
// stay incomplete here, so they are matched before any component test.
template <class F>
struct Plain : std::false_type {};
#define BB_PLAIN_FIELD(Type, Kind)                     \
  template <>                                          \
  struct Plain<Type> : std::true_type {                \
    static constexpr FieldKind kind = FieldKind::Kind; \
  };
BB_PLAIN_FIELD(bool, Bool)
BB_PLAIN_FIELD(int32_t, Int)
BB_PLAIN_FIELD(float, Float)
BB_PLAIN_FIELD(std::string, String)
BB_PLAIN_FIELD(Vec2, Vec2)
BB_PLAIN_FIELD(Vec3, Vec3)
BB_PLAIN_FIELD(Color, Color)
BB_PLAIN_FIELD(std::vector<int32_t>, IntList)
BB_PLAIN_FIELD(std::vector<float>, FloatList)
BB_PLAIN_FIELD(std::vector<std::string>, StringList)
BB_PLAIN_FIELD(std::vector<Color>, ColorList)
BB_PLAIN_FIELD(Sprite*, Sprite)
BB_PLAIN_FIELD(std::vector<Sprite*>, SpriteList)
BB_PLAIN_FIELD(AudioClip*, AudioClip)
BB_PLAIN_FIELD(std::vector<AudioClip*>, AudioClipList)
BB_PLAIN_FIELD(GameObject*, Object)
BB_PLAIN_FIELD(std::vector<GameObject*>, ObjectList)
BB_PLAIN_FIELD(Transform*, Transform)
#undef BB_PLAIN_FIELD

template <class F>
struct ComponentPointer : std::false_type {};
template <class C>
struct ComponentPointer<C*> : std::bool_constant<std::is_base_of_v<Component, C>> {};
}  // namespace detail

// Registration of one class: its fields under their names, in declaration
// order, and the methods that can be called by name.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : _info(info) {}

  template <class F>
  ClassBuilder& field(const char* name, F T::*member) {
    FieldDesc d;
    d.name = name;
    d.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    if constexpr (detail::Plain<F>::value) {
      d.kind = detail::Plain<F>::kind;
    } else if constexpr (std::is_enum_v<F>) {
      static_assert(sizeof(F) == sizeof(int32_t), "enum fields are stored as int32");
      d.kind = FieldKind::Enum;
    } else if constexpr (detail::ComponentPointer<F>::value) {
      using C = std::remove_pointer_t<F>;
      d.kind = FieldKind::Component;
      describeComponent<C>(d);
      d.read = [](void* slot) {
        C* value = *static_cast<C**>(slot);
        return value ? std::vector<Component*>{value} : std::vector<Component*>{};
      };
      d.assign = [](void* slot, Component* c) { *static_cast<C**>(slot) = dynamic_cast<C*>(c); };
      d.clear = [](void* slot) { *static_cast<C**>(slot) = nullptr; };
    } else if constexpr (detail::ComponentList<F>::value) {
      using C = typename detail::ComponentList<F>::Element;
      d.kind = FieldKind::ComponentList;
      describeComponent<C>(d);
      d.read = [](void* slot) {
        auto& list = *static_cast<std::vector<C*>*>(slot);
        return std::vector<Component*>(list.begin(), list.end());
      };
      d.assign = [](void* slot, Component* c) { static_cast<std::vector<C*>*>(slot)->push_back(dynamic_cast<C*>(c)); };
      d.clear = [](void* slot) { static_cast<std::vector<C*>*>(slot)->clear(); };
    } else {
      static_assert(sizeof(F) == 0, "this field type cannot be registered");
    }
    _info.fields.push_back(std::move(d));
    return *this;
  }

  // A field kept in a part of the class (a member object), registered under
  // the class's own name for it, as if it were the class's own field.
  template <class P, class F>
  ClassBuilder& field(const char* name, P T::*part, F P::*member) {
    field(name, static_cast<F T::*>(nullptr));
    _info.fields.back().address = [part, member](Component& c) -> void* {
      return &((static_cast<T&>(c).*part).*member);
    };
    return *this;
  }

  // A number field (or list of numbers) that content may only set within
  // `range`.
  template <class F>
  ClassBuilder& field(const char* name, F T::*member, FieldRange range) {
    static_assert(std::is_same_v<F, int32_t> || std::is_same_v<F, float> || std::is_same_v<F, std::vector<int32_t>> ||
                      std::is_same_v<F, std::vector<float>>,
                  "only number fields have a range");
    field(name, member);
    _info.fields.back().range = range;
    return *this;
  }

  // Enum fields may name their values for the dump and for content files.
  template <class F>
  ClassBuilder& enumField(const char* name, F T::*member, std::vector<std::string> valueNames) {
    field(name, member);
    _info.fields.back().enumNames = std::move(valueNames);
    return *this;
  }

  ClassBuilder& method(const char* name, void (T::*fn)()) {
    MethodDesc m;
    m.name = name;
    m.call = [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
    _info.methods.push_back(std::move(m));
    return *this;
  }
  ClassBuilder& method(const char* name, void (T::*fn)(int32_t)) {
    MethodDesc m;
    m.name = name;
    m.callWithInt = [fn](Behaviour& b, int v) { (static_cast<T&>(b).*fn)(v); };
    _info.methods.push_back(std::move(m));
    return *this;
  }
  // Templates the class copies by name while it runs: the content check
  // then finds a missing one before a level starts without it.
  ClassBuilder& instantiates(const std::vector<std::string_view>& templateNames) {
    for (std::string_view name : templateNames) _info.templates.emplace_back(name);
    return *this;
  }
  ClassBuilder& routine(const char* name, Routine (T::*fn)()) {
    MethodDesc m;
    m.name = name;
    m.makeRoutine = [fn](Behaviour& b) { return (static_cast<T&>(b).*fn)(); };
    _info.methods.push_back(std::move(m));
    return *this;
  }

 private:
  template <class C>
  static void describeComponent(FieldDesc& d) {
    d.componentType = typeid(C).name();
    d.pick = [](GameObject& o) -> Component* { return o.getComponent<C>(); };
  }
  ClassInfo& _info;
};

// Registration of a platform part's settings, each through the part's
// setter. The content layer describes the parts (it knows how settings are
// written) and reads the Custom ones itself.
template <class C>
class PartBuilder {
 public:
  explicit PartBuilder(ClassInfo& info) : _info(info) {}

  // A setting of a plain kind, passed to `setter`; the setter may belong to
  // a base class (Collider2D::setEnabled).
  template <class B, class V>
  FieldDesc& setter(const char* name, void (B::*setter)(V)) {
    static_assert(std::is_base_of_v<B, C>);
    using T = std::remove_cvref_t<V>;
    FieldDesc& d = push(name);
    if constexpr (std::is_enum_v<T>) {
      d.kind = FieldKind::Enum;
      d.set = [setter](Component& c, const void* v) {
        (static_cast<C&>(c).*setter)(static_cast<T>(*static_cast<const int32_t*>(v)));
      };
    } else {
      // A setter may take a const sprite; the value is held as the kind holds it.
      using Held = std::conditional_t<std::is_same_v<T, const Sprite*>, Sprite*, T>;
      static_assert(detail::Plain<Held>::value, "this setting type cannot be registered");
      d.kind = detail::Plain<Held>::kind;
      d.set = [setter](Component& c, const void* v) { (static_cast<C&>(c).*setter)(*static_cast<const Held*>(v)); };
    }
    return d;
  }
  FieldDesc& custom(const char* name) {
    FieldDesc& d = push(name);
    d.kind = FieldKind::Custom;
    return d;
  }

 private:
  FieldDesc& push(const char* name) {
    FieldDesc d;
    d.name = name;
    _info.fields.push_back(std::move(d));
    return _info.fields.back();
  }
  ClassInfo& _info;
};

// Every type of component, by name and by type: the game's behaviours,
// added once at start-up by the registration functions of each game folder,
// and the platform's parts. The content loader, the state dump, button
// bindings and the content check all read it; read-only once filled.
class Registry {
 public:
  static Registry& global();

  // T must have `static void describe(ClassBuilder<T>&)`.
  template <class T>
  ClassInfo& add(std::string name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(T));
    info->create = [] { return std::unique_ptr<Behaviour>(Component::make<T>()); };
    info->add = [](GameObject& object) -> Component& {
      std::unique_ptr<T> made = Component::make<T>();
      T& ref = *made;
      object.attach(std::move(made));
      return ref;
    };
    info->is = [](const Component& c) { return typeid(c) == typeid(T); };  // not a class derived from it
    ClassBuilder<T> builder(*info);
    T::describe(builder);
    return insert(std::move(info));
  }

  // A platform part; its settings are given through the builder.
  template <class C>
  ClassInfo& addPart(std::string name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(C));
    info->add = [](GameObject& object) -> Component& { return object.addComponent<C>(); };
    info->is = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    return insert(std::move(info));
  }

  const ClassInfo* byName(std::string_view name) const;
  const ClassInfo* byType(std::type_index type) const;
  std::vector<const ClassInfo*> all() const;
  // Human-readable name for a component type name from FieldDesc::componentType.
  std::string componentTypeName(const std::string& rawTypeName) const;

 private:
  ClassInfo& insert(std::unique_ptr<ClassInfo> info);
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> _byName;
  std::map<std::type_index, ClassInfo*> _byType;
};

}  // namespace bb
