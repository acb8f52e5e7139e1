#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace bb {

// Tags as small numbers, given out once per distinct tag string (the empty
// tag is always 0). Objects carry theirs from creation, so code that finds
// or compares tags often resolves the name once and then compares numbers.
using TagId = uint32_t;
constexpr TagId kNoTag = 0;
constexpr TagId kUnknownTag = UINT32_MAX;  // a name no object carries

// The tag's number, made on first use.
TagId internTag(std::string_view tag);
// The tag's number if it was ever interned, kUnknownTag otherwise; for
// lookups, which must not grow the table.
TagId findTag(std::string_view tag);
const std::string& tagName(TagId id);

}  // namespace bb
