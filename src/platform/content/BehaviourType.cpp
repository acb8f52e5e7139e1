/*
 * Creates behaviours from their registered class and writes content values into their members,
 * choosing the decoder by the kind of each field. Plain values are decoded into a temporary and
 * stored at once if they are valid. References to objects and components are handed to the load
 * context as deferred steps, which look up their targets through a Resolver. A bad value is
 * reported and the other fields are still applied.
 */
#include "platform/content/BehaviourType.h"

#include <type_traits>

#include "platform/core/Behaviour.h"

namespace bb {
namespace {

// Numbers decode, then must lie in the field's range when it has one.
template <class T>
bool decodeChecked(const Value& v, T& out, const FieldDesc& field, LoadContext& context) {
  if (!decodeIn(v, out, context)) return false;
  // bool counts as an arithmetic type in C++, so it is excluded by hand; a range makes no sense
  // for it.
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (field.range) return checkRange(v, *field.range, std::is_integral_v<T>, context.problems());
  }
  return true;
}

// Decoding goes into a local first, so a value that fails leaves the member as it was. T must be
// the member's exact type, since the cast from void* checks nothing.
template <class T>
void decodeSlot(void* slot, const FieldDesc& field, const Value& v, LoadContext& context) {
  T decoded{};
  if (decodeChecked(v, decoded, field, context)) *static_cast<T*>(slot) = std::move(decoded);
}

template <class T>
void decodeList(void* slot, const FieldDesc& field, const Value& v, LoadContext& context) {
  if (!v.isArray()) {
    context.problems().add(v, expected("an array", v));
    return;
  }
  std::vector<T> list;
  bool ok = true;
  for (const Value& item : v.items()) {
    T decoded{};
    // decodeChecked stands before `&& ok` so that it runs for every item, even after a failure.
    // With a range of 0 to 10, the list 5, 20, 30 has both 20 and 30 checked.
    ok = decodeChecked(item, decoded, field, context) && ok;
    list.push_back(decoded);
  }
  // All or nothing: one bad item keeps the member's old list.
  if (ok) *static_cast<std::vector<T>*>(slot) = std::move(list);
}

// Without registered names the value is read as a number, otherwise as one of the names. Either
// way the member is written as an int32_t, so the enum must have that size.
void decodeEnum(void* slot, const FieldDesc& field, const Value& v, LoadContext& context) {
  int32_t value = 0;
  if (field.enumNames.empty() ? decode(v, value, context.problems())
                              : decodeName(v, field.enumNames, value, context.problems())) {
    *static_cast<int32_t*>(slot) = value;
  }
}

// The component a reference field wants on the object it points at.
Component* pickOn(GameObject& target, const FieldDesc& field, const Value& at, Resolver& r) {
  Component* c = field.pick(target);
  // A missing component is not reported when the resolver marks the target as incomplete.
  if (!c && !r.incomplete(target)) {
    r.problems().add(
        at, "the object \"" + target.name() + "\" has no " + Registry::global().componentTypeName(field.componentType));
  }
  return c;
}

}  // namespace

Component& BehaviourType::add(GameObject& object) const {
  std::unique_ptr<Behaviour> behaviour = _info.create();
  // Taken before the move, which leaves the pointer empty. The object owns the behaviour
  // afterwards, so the returned reference lasts only as long as the object keeps it.
  Component& ref = *behaviour;
  object.attach(std::move(behaviour));
  return ref;
}

bool BehaviourType::is(const Component& component) const {
  // The isBehaviour test must come first, because it is what makes the cast valid. Classes are
  // matched by the address of their ClassInfo, not by name.
  return component.isBehaviour() && &static_cast<const Behaviour&>(component).classInfo() == &_info;
}

std::vector<std::string> BehaviourType::fieldNames() const {
  std::vector<std::string> names;
  for (const FieldDesc& f : _info.fields) names.push_back(f.name);
  return names;
}

void BehaviourType::apply(Component& component, const Value& fields, LoadContext& context) const {
  for (const auto& [key, value] : fields.members()) {
    const FieldDesc* field = _info.field(key);
    if (!field) {
      // Reported at the value's place in the content; the loop then goes on with the remaining
      // keys.
      context.problems().add(value, "unknown field \"" + key + "\" of " + name() + didYouMean(key, fieldNames()));
      continue;
    }
    setField(component, *field, value, context);
  }
}

void BehaviourType::setField(Component& component, const FieldDesc& field, const Value& v, LoadContext& context) const {
  void* slot = field.address(component);
  switch (field.kind) {
    case FieldKind::Bool:
      return decodeSlot<bool>(slot, field, v, context);
    case FieldKind::Int:
      return decodeSlot<int32_t>(slot, field, v, context);
    case FieldKind::Float:
      return decodeSlot<float>(slot, field, v, context);
    case FieldKind::String:
      return decodeSlot<std::string>(slot, field, v, context);
    case FieldKind::Vec2:
      return decodeSlot<Vec2>(slot, field, v, context);
    case FieldKind::Vec3:
      return decodeSlot<Vec3>(slot, field, v, context);
    case FieldKind::Color:
      return decodeSlot<Color>(slot, field, v, context);
    case FieldKind::IntList:
      return decodeList<int32_t>(slot, field, v, context);
    case FieldKind::FloatList:
      return decodeList<float>(slot, field, v, context);
    case FieldKind::StringList:
      return decodeList<std::string>(slot, field, v, context);
    case FieldKind::ColorList:
      return decodeList<Color>(slot, field, v, context);
    case FieldKind::Sprite:
      return decodeSlot<Sprite*>(slot, field, v, context);
    case FieldKind::SpriteList:
      return decodeList<Sprite*>(slot, field, v, context);
    case FieldKind::AudioClip:
      return decodeSlot<AudioClip*>(slot, field, v, context);
    case FieldKind::AudioClipList:
      return decodeList<AudioClip*>(slot, field, v, context);
    case FieldKind::Enum:
      return decodeEnum(slot, field, v, context);
    case FieldKind::Object:
      // The deferred step keeps the raw member address and its own copy of the value, so the
      // component must stay where it is until the step has run.
      context.defer(component, field.name, [slot, v](Resolver& r) {
        GameObject* target = r.object(v);
        // An explicit null clears the member, while a path that finds no object leaves it
        // unchanged.
        if (target || v.isNull()) *static_cast<GameObject**>(slot) = target;
      });
      return;
    case FieldKind::Transform:
      context.defer(component, field.name, [slot, v](Resolver& r) {
        GameObject* target = r.object(v);
        if (target || v.isNull()) *static_cast<Transform**>(slot) = target ? &target->transform() : nullptr;
      });
      return;
    case FieldKind::ObjectList:
      // Checked before deferring, so the deferred step can go through the items without asking
      // again.
      if (!v.isArray()) {
        context.problems().add(v, expected("an array of object paths", v));
        return;
      }
      context.defer(component, field.name, [slot, v](Resolver& r) {
        std::vector<GameObject*> list;
        // A path that finds nothing still adds a null entry, so positions match the content: three
        // paths always give three entries.
        for (const Value& item : v.items()) list.push_back(r.object(item));
        *static_cast<std::vector<GameObject*>*>(slot) = std::move(list);
      });
      return;
    case FieldKind::Component:
    case FieldKind::ComponentList:
      return setComponents(component, field, v, context);
  }
}

void BehaviourType::setComponents(Component& component, const FieldDesc& field, const Value& v,
                                  LoadContext& context) const {
  const bool list = field.kind == FieldKind::ComponentList;
  if (list && !v.isArray()) {
    context.problems().add(v, expected("an array of object paths", v));
    return;
  }
  void* slot = field.address(component);
  // `field` is captured by reference, so the descriptor must outlive the deferred step.
  context.defer(component, field.name, [slot, &field, v, list](Resolver& r) {
    // Cleared first, so defaults do not mix with the content's entries and a reference that finds
    // nothing ends up empty.
    field.clear(slot);
    const std::vector<Value> paths = list ? v.items() : std::vector<Value>{v};
    for (const Value& path : paths) {
      GameObject* target = r.object(path);
      // Targets not found are skipped, unlike in an object list: three paths with one missing give
      // at most two components.
      if (!target) continue;
      if (Component* c = pickOn(*target, field, path, r)) field.assign(slot, c);
    }
  });
}

}  // namespace bb
