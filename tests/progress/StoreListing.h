#pragma once
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"

namespace bb::test {

// Every entry of a store as "key=12" or "key='text'", sorted by key, so a
// test can say exactly which keys a step left behind.
inline std::vector<std::string> listing(const SettingsStore& store) {
  std::vector<std::string> lines;
  for (const SettingsStore::Entry& entry : store.entries()) {
    lines.push_back(entry.key + "=" + (entry.isText ? "'" + entry.textValue + "'" : std::to_string(entry.intValue)));
  }
  return lines;
}

}  // namespace bb::test
