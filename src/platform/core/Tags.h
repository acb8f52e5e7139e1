#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

// The tags content files may give objects. A game registers its own at
// start-up, as it registers its classes; a tag nobody registered is an error
// at load instead of an object the game silently never finds. An empty tag
// is none.
void registerTags(std::initializer_list<std::string_view> tags);
void registerTag(std::string_view tag);
// In the order they were first registered.
const std::vector<std::string>& knownTags();
bool isKnownTag(std::string_view tag);

}  // namespace bb
