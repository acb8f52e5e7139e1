#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Problems.h"
#include "platform/content/Value.h"
#include "platform/core/FieldRange.h"
#include "platform/core/Math.h"

namespace bb {

// Turns content values into engine values. Each returns false after adding
// a problem at the value ("expected a number, got \"x\""); `out` is only
// written on success.
bool decode(const Value& v, bool& out, Problems& problems);
bool decode(const Value& v, int32_t& out, Problems& problems);
bool decode(const Value& v, float& out, Problems& problems);
bool decode(const Value& v, std::string& out, Problems& problems);
bool decode(const Value& v, Vec2& out, Problems& problems);   // [x, y]
bool decode(const Value& v, Vec3& out, Problems& problems);   // [x, y] or [x, y, z]
bool decode(const Value& v, Color& out, Problems& problems);  // [r, g, b], [r, g, b, a] (0..1), "#rrggbb", "#rrggbbaa"
bool decodeScale(const Value& v, Vec3& out, Problems& problems);     // a number (uniform), [x, y] or [x, y, z]
bool decodeRotation(const Value& v, Vec3& out, Problems& problems);  // degrees about z, or [x, y, z]

// Lists: an array whose items decode one by one (every bad item reported).
template <class T>
bool decode(const Value& v, std::vector<T>& out, Problems& problems) {
  if (!v.isArray()) {
    problems.add(v, expected("an array", v));
    return false;
  }
  std::vector<T> items;
  bool ok = true;
  for (const Value& item : v.items()) {
    T decoded{};
    if (decode(item, decoded, problems))
      items.push_back(decoded);
    else
      ok = false;
  }
  if (ok) out = std::move(items);
  return ok;
}

// A decoded number checked against a field's range; false (reported at
// the value) when outside. `whole` says how to name the number.
bool checkRange(const Value& v, const FieldRange& range, bool whole, Problems& problems);

// One of `names` (an enum written by name, in any case); the index in `out`.
bool decodeName(const Value& v, const std::vector<std::string>& names, int32_t& out, Problems& problems);

// The closest of `candidates` to a misspelt `name`, or empty when nothing is
// near; for "did you mean" hints.
std::string closestName(std::string_view name, const std::vector<std::string>& candidates);
// " (did you mean \"x\"?)" or empty.
std::string didYouMean(std::string_view name, const std::vector<std::string>& candidates);

// Checks that an object value has only `allowed` keys; reports the others.
void checkKeys(const Value& object, const std::vector<std::string>& allowed, Problems& problems);

}  // namespace bb
