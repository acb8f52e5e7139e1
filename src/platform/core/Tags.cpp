/*
 * Keeps the registered tags in one function-local list, which is searched from the front on each
 * lookup.
 */
#include "platform/core/Tags.h"

#include <algorithm>

namespace bb {
namespace {

std::vector<std::string>& registered() {
  static std::vector<std::string> tags;
  return tags;
}

}  // namespace

void registerTag(std::string_view tag) {
  // Skipping empty and already known tags keeps the list free of duplicates, so registering a tag
  // twice is harmless.
  if (!tag.empty() && !isKnownTag(tag)) registered().emplace_back(tag);
}

void registerTags(std::initializer_list<std::string_view> tags) {
  for (std::string_view tag : tags) registerTag(tag);
}

const std::vector<std::string>& knownTags() { return registered(); }

bool isKnownTag(std::string_view tag) {
  const auto& tags = registered();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace bb
