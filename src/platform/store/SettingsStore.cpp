/*
 * Holds the values in memory and tracks which keys differ from the file. The constructor loads
 * _values through StoreFile; setters and deletes then change memory, mark the work in _changed or
 * _wipePending and draw a new revision. save() passes those marks to StoreFile, reconnecting first
 * if the file could not be opened for writing, and clears them only when the write succeeded.
 */
#include "platform/store/SettingsStore.h"

#include <atomic>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/StoreFile.h"
#include "platform/store/ValidUtf8.h"

namespace bb {

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::string path, StoreOrigin origin, StoreKeeping keeping)
    : _path(std::move(path)), _keeping(std::move(keeping)) {
  if (!_path.empty()) {
    StoreOpening opening = StoreFile::open(_path, origin, _keeping.journal, _values);
    _file = std::move(opening.file);
    _access = opening.access;
    _notWritten = std::move(opening.why);
    if (_file) tellWritten();
  }
}

void SettingsStore::tellWritten() const {
  if (_keeping.written) _keeping.written();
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

// One counter serves the whole process, so two stores never draw the same number; it is atomic so
// that this also holds across threads.
uint64_t SettingsStore::nextRevision() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void SettingsStore::setInt(const std::string& key, int32_t value) { set(key, value); }

void SettingsStore::setString(const std::string& key, std::string value) {
  if (replaceInvalidUtf8(value)) {
    logProblem("setting '" + key + "': replaced invalid UTF-8 in its text");
  }
  set(key, std::move(value));
}

void SettingsStore::set(const std::string& key, StoreValue value) {
  // Rewriting an unchanged value would only cost a row write at the next save.
  if (const auto found = _values.find(key); found != _values.end() && found->second == value) {
    return;
  }
  _values.insert_or_assign(key, std::move(value));
  // The key alone is noted: the write looks up its value at save time, so several sets of one key
  // cost one row.
  _changed.insert(key);
  _revision = nextRevision();
}

void SettingsStore::deleteKey(const std::string& key) {
  if (_values.erase(key) > 0) {
    // The key is now in _changed but not in _values, which StoreFile::write() takes as a row to
    // delete. Deleting an absent key marks nothing.
    _changed.insert(key);
    _revision = nextRevision();
  }
}

void SettingsStore::deleteAll() {
  _values.clear();
  // The wipe covers the keys changed so far. Keys set after it enter _changed again and are
  // written after the table is cleared, in the same transaction.
  _changed.clear();
  _wipePending = true;
  _revision = nextRevision();
}

bool SettingsStore::save() {
  const bool pending = _wipePending || !_changed.empty();
  if (!_path.empty() && pending) {
    // Only a Retrying store tries to reconnect; a ReadOnly or Refused one fails here without
    // touching the file.
    if (!_file && (_access != StoreAccess::Retrying || !reconnect())) {
      logProblem("cannot save settings to '" + _path + "' (" + _notWritten + "); the changes are kept");
      _lastSaveFailed = true;
      return false;
    }
    if (std::optional<std::string> failure = _file->write(_wipePending, _changed, _values)) {
      logProblem("cannot save settings to '" + _path + "' (" + *failure + "); the changes are kept for the next save");
      _lastSaveFailed = true;
      return false;
    }
    tellWritten();
  }
  // A memory store and a save with nothing pending get here too, so both count in _saveCount.
  _changed.clear();
  _wipePending = false;
  _lastSaveFailed = false;
  ++_saveCount;
  return true;
}

bool SettingsStore::reconnect() {
  bool fresh = false;
  std::string failure;
  _file = StoreFile::reconnect(_path, _keeping.journal, fresh, failure);
  if (!_file) {
    _notWritten = failure;
    return false;
  }
  _access = StoreAccess::Writable;
  // Everything in memory came from the file or was changed since; a file
  // that is fresh now (it was missing) needs all of it.
  if (fresh) {
    // With a and b loaded and only b changed since, a fresh file would otherwise receive b and
    // lose a.
    for (const auto& [key, value] : _values) {
      _changed.insert(key);
    }
  }
  return true;
}

// True without writing when no save has failed, even if newer changes are still unsaved.
bool SettingsStore::retryFailedSave() { return !_lastSaveFailed || save(); }

bool SettingsStore::refused() const { return _access == StoreAccess::Refused; }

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
