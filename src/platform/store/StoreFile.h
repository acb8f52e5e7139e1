#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/store/SqliteHandle.h"
#include "platform/store/StoreValues.h"

namespace bb {

// The on-disk side of the settings store: one SQLite file holding one table
// of key/value rows, written only in whole transactions.
class StoreFile {
 public:
  // Opens or creates the file and fills `loaded` with its rows. A file that
  // cannot be read as a store is moved aside and replaced by a fresh one.
  // Returns nullptr (after reporting why) only when no usable file could be
  // had: it is locked by another program or could not be moved aside.
  static std::unique_ptr<StoreFile> open(const std::string& path, StoreValues& loaded);

  // In one transaction: clears the table when `wipe`, then writes each key
  // of `changed` from `values` (deleting it when absent there). On failure
  // the file is left as it was and the reason is returned.
  std::optional<std::string> write(bool wipe, const StoreKeys& changed, const StoreValues& values);

 private:
  enum class Damage { None, Locked, Unreadable };
  struct Problem {
    Damage damage = Damage::None;
    std::string what;
  };

  explicit StoreFile(std::string path) : _path(std::move(path)) {}
  Problem attach(StoreValues& loaded);
  Problem checkSchema(bool& fresh);
  Problem load(StoreValues& loaded);
  Problem readProblem(const std::string& what);

  std::string _path;
  SqliteDatabase _db;
  // A fresh file gets its table with the first write, so a failure to
  // create it at open (full disk) is retried by the next save.
  bool _needsSchema = false;
};

}  // namespace bb
