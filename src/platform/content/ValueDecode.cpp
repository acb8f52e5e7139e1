/*
 * Converts content values into the types the game uses and words the messages for those that do
 * not fit. The decoders share one contract: on success they write `out` and return true, otherwise
 * they add a problem at the offending value, return false and leave `out` as it was, so a caller's
 * default survives. Vectors and colours go through one number reader, and the name helpers at the
 * end supply the spelling hints.
 */
#include "platform/content/ValueDecode.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

namespace bb {
namespace {

// A double past a float's range would land in the game as an infinity.
bool toFloat(const Value& v, float& out, Problems& problems) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (!v.isNumber()) {
    problems.add(v, expected("a number", v));
    return false;
  }
  // The range is tested before the cast, because converting a double outside a float's range is
  // undefined.
  if (v.asNumber() < -kLargest || v.asNumber() > kLargest) {
    problems.add(v, expected("a number from -3.4e38 to 3.4e38", v));
    return false;
  }
  out = static_cast<float>(v.asNumber());
  return true;
}

// `out` needs room for maxCount floats. Places beyond the array's size keep what the caller put
// there, which is how optional parts get defaults. A bad element can leave it half written, so
// callers pass a local array.
bool numbers(const Value& v, size_t minCount, size_t maxCount, float* out, const char* what, Problems& problems) {
  if (!v.isArray() || v.size() < minCount || v.size() > maxCount) {
    problems.add(v, expected(what, v));
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (!toFloat(v.items()[i], out[i], problems)) return false;
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // tolower is undefined for negative values, hence the unsigned char. 'B' becomes 'b' and then 1
  // + 10 = 11.
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

bool hexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255, so the short form "#rrggbb" is opaque.
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Runs three times for 7 characters and four times for 9. "#ff8000" gives 255, 128, 0 and the
  // preset 255.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

// Counts the insertions, deletions and replacements that turn one name into the other, ignoring
// case: "colr" to "color" is 1. One row is enough, as each cell needs only its left, upper and
// diagonal neighbours.
size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old cell is saved before it is overwritten, since it is the diagonal neighbour of the
      // next column.
      const size_t above = row[j];
      const bool same =
          std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

bool decode(const Value& v, bool& out, Problems& problems) {
  if (!v.isBool()) {
    problems.add(v, expected("true or false", v));
    return false;
  }
  out = v.asBool();
  return true;
}

bool decode(const Value& v, int32_t& out, Problems& problems) {
  // Both checks must precede the cast, which is undefined outside the int range. 3.0 is accepted;
  // 3.5 and 2147483648 are refused with the same message.
  if (!v.isInteger() || v.asNumber() < std::numeric_limits<int32_t>::min() ||
      v.asNumber() > std::numeric_limits<int32_t>::max()) {
    problems.add(v, expected("a whole number", v));
    return false;
  }
  out = static_cast<int32_t>(v.asNumber());
  return true;
}

bool decode(const Value& v, float& out, Problems& problems) { return toFloat(v, out, problems); }

bool decode(const Value& v, std::string& out, Problems& problems) {
  if (!v.isString()) {
    problems.add(v, expected("a string", v));
    return false;
  }
  out = v.asString();
  return true;
}

bool decode(const Value& v, Vec2& out, Problems& problems) {
  float n[2];
  if (!numbers(v, 2, 2, n, "[x, y]", problems)) return false;
  out = {n[0], n[1]};
  return true;
}

bool decode(const Value& v, Vec3& out, Problems& problems) {
  // With [x, y] the third number stays 0.
  float n[3] = {0, 0, 0};
  if (!numbers(v, 2, 3, n, "[x, y] or [x, y, z]", problems)) return false;
  out = {n[0], n[1], n[2]};
  return true;
}

bool decode(const Value& v, Color& out, Problems& problems) {
  if (v.isString()) {
    // Strings are settled here: one that is no hex colour is reported and never tried as an array.
    if (hexColor(v.asString(), out)) return true;
    problems.add(v, expected("a colour \"#rrggbb\" or \"#rrggbbaa\"", v));
    return false;
  }
  // Three channels leave alpha at 1. The loop below covers only the channels given, so it never
  // asks for an item that is not there.
  float n[4] = {1, 1, 1, 1};
  if (!numbers(v, 3, 4, n, "a colour [r, g, b], [r, g, b, a] or \"#rrggbbaa\"", problems)) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (n[i] < 0 || n[i] > 1) {
      problems.add(v.items()[i], "colour channels go from 0 to 1, got " + v.items()[i].describe());
      return false;
    }
  }
  out = {n[0], n[1], n[2], n[3]};
  return true;
}

bool decodeScale(const Value& v, Vec3& out, Problems& problems) {
  if (v.isNumber()) {
    float s = 1;
    if (!toFloat(v, s, problems)) return false;
    out = {s, s, s};
    return true;
  }
  // A missing z stays 1, not 0, which would flatten the object: [2, 3] becomes (2, 3, 1).
  float n[3] = {1, 1, 1};
  if (!numbers(v, 2, 3, n, "a number or [x, y] or [x, y, z]", problems)) return false;
  out = {n[0], n[1], n[2]};
  return true;
}

// A single number turns about z: 90 becomes (0, 0, 90). An array must have all three angles,
// because two would not say which axis is left out.
bool decodeRotation(const Value& v, Vec3& out, Problems& problems) {
  if (v.isNumber()) {
    float z = 0;
    if (!toFloat(v, z, problems)) return false;
    out = {0, 0, z};
    return true;
  }
  float n[3];
  if (!numbers(v, 3, 3, n, "degrees about z or [x, y, z]", problems)) return false;
  out = {n[0], n[1], n[2]};
  return true;
}

// Expects a value already known to be a number, since asNumber() gives 0 for other types. `whole`
// only changes the wording of the message.
bool checkRange(const Value& v, const FieldRange& range, bool whole, Problems& problems) {
  if (range.contains(v.asNumber())) return true;
  const auto text = [](double n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", n);
    return std::string(buffer);
  };
  const std::string kind = whole ? "a whole number" : "a number";
  const std::string span =
      range.bounded() ? " from " + text(range.min) + " to " + text(range.max) : " of at least " + text(range.min);
  problems.add(v, expected(kind + span, v));
  return false;
}

// Gives the position in `names`, which callers may cast to an enum, so the order of their list
// matters.
bool decodeName(const Value& v, const std::vector<std::string>& names, int32_t& out, Problems& problems) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
  if (!v.isString()) {
    problems.add(v, expected("one of " + list, v));
    return false;
  }
  // Case does not matter: "sliced" and "Sliced" are the same draw mode.
  auto same = [](std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (size_t i = 0; i < names.size(); ++i) {
    if (same(names[i], v.asString())) {
      out = static_cast<int32_t>(i);
      return true;
    }
  }
  problems.add(v, expected("one of " + list, v));
  return false;
}

std::string closestName(std::string_view name, const std::vector<std::string>& candidates) {
  // Very short names (brick codes) are near everything: no guess for those.
  std::string best;
  if (name.size() < 3) return best;
  // Longer names may be further off. A candidate must be strictly closer than this, so 4 letters
  // allow 4 / 3 + 2 - 1 = 2 edits and 6 allow 3. On a tie the earlier candidate stays.
  size_t bestDistance = name.size() / 3 + 2;
  for (const std::string& c : candidates) {
    const size_t d = editDistance(name, c);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

std::string didYouMean(std::string_view name, const std::vector<std::string>& candidates) {
  const std::string best = closestName(name, candidates);
  // Starts with a space so that it can be appended to any message, and is empty when nothing is
  // close.
  return best.empty() ? std::string() : " (did you mean \"" + best + "\"?)";
}

// Only reports and returns nothing, so the caller goes on to read the keys it knows. A value that
// is not an object has no members and passes silently.
void checkKeys(const Value& object, const std::vector<std::string>& allowed, Problems& problems) {
  for (const auto& [key, value] : object.members()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      problems.add(value, "unknown key \"" + key + "\"" + didYouMean(key, allowed));
    }
  }
}

}  // namespace bb
