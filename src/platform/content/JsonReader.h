#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/Problems.h"
#include "platform/content/Value.h"

namespace bb {

// Parses the text of a content file into a Value tree whose nodes carry
// `fileLabel` and their JSON paths. A syntax error is reported with its line
// and column ("levels/level3.json: line 4, column 12: ..."), a repeated key
// with its path; both fail the parse.
std::optional<Value> parseJson(std::string_view text, const std::string& fileLabel, Problems& problems);

// Reads `relative` (a path under the content root, also used as the label).
std::optional<Value> readJsonFile(const std::filesystem::path& root, const std::string& relative, Problems& problems);

}  // namespace bb
