#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/store/SqliteHandle.h"
#include "platform/store/StoreAccess.h"
#include "platform/store/StoreValues.h"

namespace bb {

class StoreFile;

struct StoreOpening {
  std::unique_ptr<StoreFile> file;  // set for Writable only
  StoreAccess access = StoreAccess::ReadOnly;
  std::string why;  // unless Writable: what keeps the file from being written, for later messages
};

// The on-disk side of the settings store: one SQLite file holding one table
// of key/value rows, written only in whole transactions.
//
// A file is set aside only when SQLite proves it damaged (not a database,
// corrupt, failing its integrity check). Any other failure (full disk, no
// file descriptors, a lock, an I/O error) leaves the file exactly where it
// is: a passing fault must never cost the player their progress.
class StoreFile {
 public:
  ~StoreFile();

  // Opens or creates the file and fills `loaded` with its rows, reporting
  // through logProblem everything that is not a plain success.
  static StoreOpening open(const std::string& path, StoreOrigin origin, StoreJournal journal, StoreValues& loaded);

  // Opens the file for writing again after a passing fault, without moving
  // anything aside. Sets `fresh` when the file holds no store yet, so the
  // caller knows to write everything. On failure returns null and the reason.
  static std::unique_ptr<StoreFile> reconnect(const std::string& path, StoreJournal journal, bool& fresh,
                                              std::string& failure);

  // Reads the rows without writing, creating or moving anything (also no
  // lock index or log next to the file when there is no log already). A
  // missing or empty file reads as no rows. A file of a newer version is
  // read too, with `note` saying so. Returns the reason it could not read.
  static std::optional<std::string> peek(const std::string& path, StoreValues& loaded, std::string& note);

  // In one transaction: clears the table when `wipe`, then writes each key
  // of `changed` from `values` (deleting it when absent there). On failure
  // the file is left as it was and the reason is returned.
  std::optional<std::string> write(bool wipe, const StoreKeys& changed, const StoreValues& values);

 private:
  // What stopped a read, from "try again later" to "proven not a store".
  enum class Damage { None, Locked, Passing, Newer, Foreign, Corrupt };
  struct Problem {
    Damage damage = Damage::None;
    std::string what;
  };

  StoreFile(std::string path, StoreJournal journal) : _path(std::move(path)), _journal(journal) {}
  Problem attach(StoreValues& loaded, bool& fresh);
  Problem attachReadOnly(StoreValues& loaded);
  Problem checkSchema(bool& fresh);
  Problem load(StoreValues& loaded);
  Problem readProblem(const std::string& what);

  std::string _path;
  StoreJournal _journal = StoreJournal::Log;
  SqliteDatabase _db;
  // A fresh file gets its table with the first write, so a failure to
  // create it at open (full disk) is retried by the next save.
  bool _needsSchema = false;
};

}  // namespace bb
