#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Problems.h"
#include "platform/content/Value.h"

namespace bb {

// build.json: the game's scenes in build order, each naming the scene file
// that makes it:
//   { "scenes": [ { "name": "title", "file": "scenes/title.json" }, ... ] }
class BuildList {
 public:
  struct Entry {
    std::string name;
    std::string file;
  };

  // Reads <root>/build.json; false with problems when it is missing or wrong.
  bool load(const std::filesystem::path& root, Problems& problems);
  // From an already parsed value (tests).
  bool read(const Value& v, Problems& problems);

  const std::vector<Entry>& entries() const { return _entries; }
  size_t size() const { return _entries.size(); }
  const Entry* at(int index) const;
  // -1 when no scene has that name.
  int indexOf(std::string_view name) const;

 private:
  std::vector<Entry> _entries;
};

}  // namespace bb
