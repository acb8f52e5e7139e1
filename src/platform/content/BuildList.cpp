/*
 * Fills the list of scenes from parsed JSON, keeping the file's order, so a scene's position is
 * its build index. Faulty items are reported and skipped while reading goes on, so the list can
 * hold entries even when the result is false.
 */
#include "platform/content/BuildList.h"

#include "platform/content/JsonReader.h"
#include "platform/content/ValueDecode.h"

namespace bb {

bool BuildList::load(const std::filesystem::path& root, Problems& problems) {
  _entries.clear();
  const std::optional<Value> file = readJsonFile(root, "build.json", problems);
  return file && read(*file, problems);
}

bool BuildList::read(const Value& v, Problems& problems) {
  _entries.clear();
  // The caller's list may already hold problems, so success means that none were added here.
  const size_t before = problems.count();
  if (!v.isObject()) {
    problems.add(v, expected("an object", v));
    return false;
  }
  checkKeys(v, {"scenes"}, problems);
  const Value* scenes = v.find("scenes");
  if (!scenes || !scenes->isArray() || scenes->size() == 0) {
    problems.add(scenes ? *scenes : v, "expected \"scenes\": a list of { \"name\", \"file\" }");
    return false;
  }
  for (const Value& item : scenes->items()) {
    if (!item.isObject()) {
      problems.add(item, expected("an object { \"name\", \"file\" }", item));
      continue;
    }
    checkKeys(item, {"name", "file"}, problems);
    Entry entry;
    const Value* name = item.find("name");
    const Value* file = item.find("file");
    if (!name || !file) {
      problems.add(item, "a scene needs a \"name\" and a \"file\"");
      continue;
    }
    if (!decode(*name, entry.name, problems) || !decode(*file, entry.file, problems)) continue;
    // Looked up before the entry is added, so it cannot match itself; the first of two equal names
    // stays.
    if (indexOf(entry.name) >= 0) {
      problems.add(*name, "the scene \"" + entry.name + "\" is listed twice");
      continue;
    }
    _entries.push_back(std::move(entry));
  }
  return problems.count() == before;
}

const BuildList::Entry* BuildList::at(int index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index. The returned
  // pointer is good only until the list is next loaded or read.
  if (index < 0 || static_cast<size_t>(index) >= _entries.size()) return nullptr;
  return &_entries[static_cast<size_t>(index)];
}

int BuildList::indexOf(std::string_view name) const {
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace bb
