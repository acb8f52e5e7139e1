#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bb {

// Every tag the game gives objects. Game code finds objects by these and
// content files may only use these, so a misspelt tag is an error at load
// instead of an object the game silently never finds. An empty tag is none.
const std::vector<std::string>& knownTags();
bool isKnownTag(std::string_view tag);

}  // namespace bb
