#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace bb {

// A stored value is either a signed 32-bit integer or a text.
using StoreValue = std::variant<int32_t, std::string>;
// Ordered so that listings come out sorted by key without extra work.
using StoreValues = std::map<std::string, StoreValue, std::less<>>;
using StoreKeys = std::set<std::string, std::less<>>;

}  // namespace bb
