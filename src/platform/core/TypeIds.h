#pragma once
#include <cstdint>
#include <typeinfo>

namespace bb {

// Small dense numbers for component classes, handed out the first time a
// class is seen. Components remember theirs, so that finding a component of
// a type compares numbers (and, for a base class, reads a table filled once
// per pair of classes) instead of running a dynamic_cast over every
// component of the object.
using TypeId = uint32_t;

TypeId typeIdOf(const std::type_info& type);

template <class T>
TypeId typeIdOf() {
  static const TypeId id = typeIdOf(typeid(T));
  return id;
}

// Whether a component of class `actual` is a `wanted`: asks the component
// (with a dynamic_cast) the first time a pair is seen and remembers the answer.
template <class Wanted, class Object>
bool isA(TypeId actual, Object* object);

namespace detail {
enum class Kinship : int8_t { Unknown, Yes, No };
Kinship& kinship(TypeId actual, TypeId wanted);
}  // namespace detail

template <class Wanted, class Object>
bool isA(TypeId actual, Object* object) {
  const TypeId wanted = typeIdOf<Wanted>();
  if (actual == wanted) return true;
  detail::Kinship& known = detail::kinship(actual, wanted);
  if (known == detail::Kinship::Unknown) {
    known = dynamic_cast<Wanted*>(object) ? detail::Kinship::Yes : detail::Kinship::No;
  }
  return known == detail::Kinship::Yes;
}

}  // namespace bb
