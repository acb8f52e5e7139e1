#include "platform/store/SettingsStore.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/store/StoreFile.h"

namespace bb {

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::string path) : _path(std::move(path)) {
  if (!_path.empty()) {
    _file = StoreFile::open(_path, _values);
  }
}

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

bool SettingsStore::hasKey(const std::string& key) const { return _values.contains(key); }

int32_t SettingsStore::getInt(const std::string& key) const {
  const auto found = _values.find(key);
  if (found == _values.end()) {
    return 0;
  }
  const auto* number = std::get_if<int32_t>(&found->second);
  return number ? *number : 0;
}

std::string SettingsStore::getString(const std::string& key) const {
  const auto found = _values.find(key);
  if (found == _values.end()) {
    return {};
  }
  const auto* text = std::get_if<std::string>(&found->second);
  return text ? *text : std::string();
}

void SettingsStore::setInt(const std::string& key, int32_t value) { set(key, value); }

void SettingsStore::setString(const std::string& key, std::string value) { set(key, std::move(value)); }

void SettingsStore::set(const std::string& key, StoreValue value) {
  // Rewriting an unchanged value would only cost a row write at the next save.
  if (const auto found = _values.find(key); found != _values.end() && found->second == value) {
    return;
  }
  _values.insert_or_assign(key, std::move(value));
  _changed.insert(key);
}

void SettingsStore::deleteKey(const std::string& key) {
  if (_values.erase(key) > 0) {
    _changed.insert(key);
  }
}

void SettingsStore::deleteAll() {
  _values.clear();
  _changed.clear();
  _wipePending = true;
}

bool SettingsStore::save() {
  if (!_path.empty()) {
    if (!_file) {
      logProblem("cannot save settings to '" + _path + "': the file could not be opened; the changes are kept");
      return false;
    }
    if (_wipePending || !_changed.empty()) {
      if (std::optional<std::string> failure = _file->write(_wipePending, _changed, _values)) {
        logProblem("cannot save settings to '" + _path + "' (" + *failure +
                   "); the changes are kept for the next save");
        return false;
      }
    }
  }
  _changed.clear();
  _wipePending = false;
  ++_saveCount;
  return true;
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
  std::vector<Entry> list;
  list.reserve(_values.size());
  for (const auto& [key, value] : _values) {
    if (const auto* number = std::get_if<int32_t>(&value)) {
      list.push_back({key, false, *number, {}});
    } else {
      list.push_back({key, true, 0, std::get<std::string>(value)});
    }
  }
  return list;
}

const std::string& SettingsStore::path() const { return _path; }

int64_t SettingsStore::saveCount() const { return _saveCount; }

}  // namespace bb
