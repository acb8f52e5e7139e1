#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/StoreAccess.h"
#include "platform/store/StoreValues.h"

namespace bb {

class StoreFile;

// How a store's file is kept, for hosts whose files live elsewhere too (a
// browser copies them out to its own storage).
struct StoreKeeping {
  StoreJournal journal = StoreJournal::Log;
  // Told after each write that reached the file: the opening (a fresh
  // store, a damaged file set aside) and each save.
  std::function<void()> written;
};

// The player's progress (unlocks, hi-scores, medals, sound switches) as a
// persistent key/value store. Reads and writes act on memory at once;
// save() makes all changes since the last save durable in one transaction,
// so a crash at any moment leaves either the old or the new state on disk.
class SettingsStore {
 public:
  // A store that lives only in memory (tests, headless runs without --store).
  SettingsStore();
  // Opens or creates the file (and its missing folders); an empty path gives
  // a memory store. Only a store proven damaged is moved aside (to
  // "<path>.corrupt-<YYYYmmdd-HHMMSS>") and replaced by a fresh one. A
  // passing fault (full disk, no file descriptors, a lock) leaves the file
  // alone: the progress that could be read is used and saves try again, or
  // nothing is saved this session. A newer version's file is only read. A
  // path that is no store (a directory, a FIFO, another program's file; at
  // the game's own path only directories and devices) is refused().
  // Everything but a plain success is reported through logProblem.
  explicit SettingsStore(std::string path, StoreOrigin origin = StoreOrigin::Named, StoreKeeping keeping = {});
  // Closes without saving: unsaved changes are dropped on purpose, so only
  // explicit save points reach the disk.
  ~SettingsStore();
  SettingsStore(SettingsStore&&) noexcept;
  SettingsStore& operator=(SettingsStore&&) noexcept;

  bool hasKey(const std::string& key) const;
  // 0 when missing or when the value is text.
  int32_t getInt(const std::string& key) const;
  // "" when missing or when the value is an integer.
  std::string getString(const std::string& key) const;
  void setInt(const std::string& key, int32_t value);
  void setString(const std::string& key, std::string value);
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes every change since the last successful save (only the changed
  // keys) in one transaction. On failure reports through logProblem, keeps
  // the changes pending for the next save and returns false.
  bool save();
  // For the end of a run: when the last save failed, tries once more.
  // False if changes of a failed save still could not be written.
  bool retryFailedSave();
  // The path is not a store this program may use; it was left untouched.
  bool refused() const;

  struct Entry {
    std::string key;
    bool isText;
    int32_t intValue;
    std::string textValue;
  };
  // Sorted by key: for --print-store and state dumps.
  std::vector<Entry> entries() const;
  const StoreValues& values() const { return _values; }
  // "" for a memory store.
  const std::string& path() const;
  // Successful saves so far, memory stores included, so tests can check
  // when the game saves.
  int64_t saveCount() const;
  // Changes whenever a value does, and differs between stores: a reader that
  // remembers it may keep what it read until it changes.
  uint64_t revision() const { return _revision; }

 private:
  void set(const std::string& key, StoreValue value);
  void tellWritten() const;
  bool reconnect();

  std::string _path;
  StoreKeeping _keeping;
  std::unique_ptr<StoreFile> _file;  // null for a memory store or a file that is not written now
  StoreAccess _access = StoreAccess::Writable;
  std::string _notWritten;  // why the file is not written, unless it is
  StoreValues _values;
  StoreKeys _changed;         // keys to upsert (present in _values) or delete (absent)
  bool _wipePending = false;  // deleteAll() since the last save: clear the table first
  int64_t _saveCount = 0;
  bool _lastSaveFailed = false;
  uint64_t _revision = nextRevision();

  static uint64_t nextRevision();
};

}  // namespace bb
