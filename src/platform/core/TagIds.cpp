/*
 * Interns tag strings by keeping two tables in step, a map from string to number and a deque from
 * number back to string, both seeded with the empty tag.
 */
#include "platform/core/TagIds.h"

#include <deque>
#include <map>

namespace bb {
namespace {

struct TagTable {
  std::map<std::string, TagId, std::less<>> ids{{std::string(), kNoTag}};
  std::deque<std::string> names{std::string()};  // stable references
};

TagTable& table() {
  static TagTable tags;
  return tags;
}

}  // namespace

TagId internTag(std::string_view tag) {
  TagTable& t = table();
  auto it = t.ids.find(tag);
  if (it != t.ids.end()) return it->second;
  // The next id is the count of names so far, so the first non-empty tag gets 1 and its name must
  // land at that index.
  const auto id = static_cast<TagId>(t.names.size());
  t.names.emplace_back(tag);
  t.ids.emplace(std::string(tag), id);
  return id;
}

TagId findTag(std::string_view tag) {
  const TagTable& t = table();
  auto it = t.ids.find(tag);
  return it == t.ids.end() ? kUnknownTag : it->second;
}

const std::string& tagName(TagId id) {
  const TagTable& t = table();
  // An id past the end, kUnknownTag included, reads as the empty name.
  return id < t.names.size() ? t.names[id] : t.names.front();
}

}  // namespace bb
