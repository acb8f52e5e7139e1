/*
 * Turns the fields of a component in content into a list of setters that can be run on many
 * components. Compiling decodes and checks each plain value once, reports its problems then, and
 * stores the result inside a setter. References cannot be decoded ahead, so their setters defer a
 * lookup for each component they are run on. A field that fails yields an empty setter, which is
 * left out of the list, so that field keeps the value the component already has.
 */
#include "platform/content/ComponentType.h"

#include <type_traits>

namespace bb {
namespace {

// Numbers decode, then must lie in the field's range when it has one.
template <class T>
bool decodeChecked(const Value& v, T& out, const FieldDesc& field, FieldReader& reader) {
  if (!decodeIn(v, out, reader)) return false;
  // bool is arithmetic to C++ but has no range, hence the exclusion.
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (field.range) return checkRange(v, *field.range, std::is_integral_v<T>, reader.problems());
  }
  return true;
}

// A setter that gives a value read once to the field: into a behaviour's
// member, or through a part's setter.
template <class T>
FieldSetter assign(const FieldDesc& field, T value) {
  // Both setters hold `field` by reference, so the descriptor must outlive them. The value is kept
  // inside the setter and never moved out, since the same setter may run again for the next
  // component.
  if (field.set) return [&field, value = std::move(value)](Component& c, LoadContext&) { field.set(c, &value); };
  return [&field, value = std::move(value)](Component& c, LoadContext&) { *static_cast<T*>(field.address(c)) = value; };
}

template <class T>
FieldSetter readSlot(const FieldDesc& field, const Value& v, FieldReader& reader) {
  T decoded{};
  // An empty setter tells compile to leave the field out.
  if (!decodeChecked(v, decoded, field, reader)) return {};
  return assign(field, std::move(decoded));
}

template <class T>
FieldSetter readList(const FieldDesc& field, const Value& v, FieldReader& reader) {
  if (!v.isArray()) {
    reader.problems().add(v, expected("an array", v));
    return {};
  }
  std::vector<T> list;
  bool ok = true;
  for (const Value& item : v.items()) {
    T decoded{};
    // The decode comes before `&& ok`, so items after a bad one are still checked and reported.
    ok = decodeChecked(item, decoded, field, reader) && ok;
    list.push_back(decoded);
  }
  // A single bad item drops the whole list, not just that item.
  if (!ok) return {};
  return assign(field, std::move(list));
}

FieldSetter readEnum(const FieldDesc& field, const Value& v, FieldReader& reader) {
  int32_t value = 0;
  // Fields without registered names take a plain number; the others take one of their names.
  const bool ok = field.enumNames.empty() ? decode(v, value, reader.problems())
                                          : decodeName(v, field.enumNames, value, reader.problems());
  if (!ok) return {};
  return assign(field, value);
}

// The component a reference field wants on the object it points at.
Component* pickOn(GameObject& target, const FieldDesc& field, const Value& at, Resolver& r) {
  Component* c = field.pick(target);
  // An incomplete target may lack the component for a reason already known to the resolver, so
  // nothing is added for it.
  if (!c && !r.incomplete(target)) {
    r.problems().add(
        at, "the object \"" + target.name() + "\" has no " + Registry::global().componentTypeName(field.componentType));
  }
  return c;
}

// References are resolved in each copy, once the copy's tree exists.
FieldSetter readReference(const FieldDesc& field, const Value& v) {
  return [&field, v](Component& component, LoadContext& context) {
    // The address is worked out inside the setter, because each component it runs on has its own
    // member. The deferred step then keeps that address, so the component must not move before the
    // step runs.
    void* slot = field.address(component);
    switch (field.kind) {
      case FieldKind::Object:
        return context.defer(component, field.name, [slot, v](Resolver& r) {
          GameObject* target = r.object(v);
          // Null in the content clears the member; a path without a match leaves the old value.
          if (target || v.isNull()) *static_cast<GameObject**>(slot) = target;
        });
      case FieldKind::Transform:
        return context.defer(component, field.name, [slot, v](Resolver& r) {
          GameObject* target = r.object(v);
          if (target || v.isNull()) *static_cast<Transform**>(slot) = target ? &target->transform() : nullptr;
        });
      case FieldKind::ObjectList:
        return context.defer(component, field.name, [slot, v](Resolver& r) {
          std::vector<GameObject*> list;
          // Unmatched paths stay as null entries, which keeps the list's positions equal to those
          // in the content.
          for (const Value& item : v.items()) list.push_back(r.object(item));
          *static_cast<std::vector<GameObject*>*>(slot) = std::move(list);
        });
      // Reached by the two component kinds, single and list.
      default: {
        const bool list = field.kind == FieldKind::ComponentList;
        return context.defer(component, field.name, [slot, &field, v, list](Resolver& r) {
          // The old contents go first, so a reference that finds nothing leaves the member empty
          // instead of keeping its default.
          field.clear(slot);
          // A single reference becomes a list of one, so both kinds share the loop below.
          const std::vector<Value> paths = list ? v.items() : std::vector<Value>{v};
          for (const Value& path : paths) {
            GameObject* target = r.object(path);
            // No null entry is added here: of paths A, B and C with B not found, at most the
            // components of A and C are assigned.
            if (!target) continue;
            if (Component* c = pickOn(*target, field, path, r)) field.assign(slot, c);
          }
        });
      }
    }
  };
}

}  // namespace

std::vector<std::string> ComponentType::fieldNames() const {
  std::vector<std::string> names;
  for (const FieldDesc& f : _info.fields) names.push_back(f.name);
  return names;
}

CompiledFields ComponentType::compile(const Value& fields, FieldReader& reader) const {
  // The result points back to this type, which must therefore outlive it.
  CompiledFields out{this, {}};
  for (const auto& [key, value] : fields.members()) {
    const FieldDesc* field = _info.field(key);
    if (!field) {
      reader.problems().add(value, "unknown field \"" + key + "\" of " + name() + didYouMean(key, fieldNames()));
      continue;
    }
    // Setters are kept in the order of the content's keys, which is also the order they have in
    // the list.
    if (FieldSetter set = read(*field, value, reader)) out.setters.push_back(std::move(set));
  }
  return out;
}

FieldSetter ComponentType::read(const FieldDesc& field, const Value& v, FieldReader& reader) const {
  switch (field.kind) {
    case FieldKind::Custom: {
      // The table of custom readers may be absent, so the iterator is used only after _customs has
      // been tested again. A field with no reader gives an empty setter.
      const auto it = _customs ? _customs->find(field.name) : CustomReads::const_iterator();
      return _customs && it != _customs->end() ? it->second(v, reader) : FieldSetter();
    }
    case FieldKind::Bool:
      return readSlot<bool>(field, v, reader);
    case FieldKind::Int:
      return readSlot<int32_t>(field, v, reader);
    case FieldKind::Float:
      return readSlot<float>(field, v, reader);
    case FieldKind::String:
      return readSlot<std::string>(field, v, reader);
    case FieldKind::Vec2:
      return readSlot<Vec2>(field, v, reader);
    case FieldKind::Vec3:
      return readSlot<Vec3>(field, v, reader);
    case FieldKind::Color:
      return readSlot<Color>(field, v, reader);
    case FieldKind::IntList:
      return readList<int32_t>(field, v, reader);
    case FieldKind::FloatList:
      return readList<float>(field, v, reader);
    case FieldKind::StringList:
      return readList<std::string>(field, v, reader);
    case FieldKind::ColorList:
      return readList<Color>(field, v, reader);
    case FieldKind::Sprite:
      return readSlot<Sprite*>(field, v, reader);
    case FieldKind::SpriteList:
      return readList<Sprite*>(field, v, reader);
    case FieldKind::AudioClip:
      return readSlot<AudioClip*>(field, v, reader);
    case FieldKind::AudioClipList:
      return readList<AudioClip*>(field, v, reader);
    case FieldKind::Enum:
      return readEnum(field, v, reader);
    case FieldKind::ObjectList:
    case FieldKind::ComponentList:
      // Checked while compiling, so the mistake is reported once and not for each component, and
      // the deferred steps can rely on having an array.
      if (!v.isArray()) {
        reader.problems().add(v, expected("an array of object paths", v));
        return {};
      }
      return readReference(field, v);
    case FieldKind::Object:
    case FieldKind::Transform:
    case FieldKind::Component:
      return readReference(field, v);
  }
  return {};
}

}  // namespace bb
