#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <limits>

#include "platform/core/Log.h"
#include "platform/store/StorePath.h"
#include "platform/store/ValidUtf8.h"

namespace bb {
namespace {

// Marks the file as ours: a foreign SQLite file has another (usually 0)
// user_version and is not mistaken for an empty store.
constexpr int64_t kSchemaVersion = 1;
constexpr int64_t kKindInt = 0;
constexpr int64_t kKindText = 1;
// Another copy of the game (or a --print-store run) may hold the file for a
// moment; waiting a little beats failing, but a save must not freeze a frame
// for long.
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kCreateTable =
    "CREATE TABLE settings("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, tvalue TEXT)";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, ivalue, tvalue) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, tvalue = excluded.tvalue";

const std::string kSetVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);

bool fitsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

StoreFile::~StoreFile() = default;

std::unique_ptr<StoreFile> StoreFile::reconnect(const std::string& path, StoreJournal journal, bool& fresh,
                                                std::string& failure) {
  std::unique_ptr<StoreFile> file(new StoreFile(path, journal));
  StoreValues ignored;  // the caller's memory is newer than the file
  if (Problem problem = file->attach(ignored, fresh); problem.damage != Damage::None) {
    file->_db.keepLogOnClose();
    failure = problem.what;
    return nullptr;
  }
  return file;
}

std::optional<std::string> StoreFile::peek(const std::string& path, StoreValues& loaded, std::string& note) {
  const StorePathCheck check = inspectStorePath(path);
  switch (check.kind) {
    case StorePathKind::Missing:
    case StorePathKind::Empty:
      return std::nullopt;
    case StorePathKind::Database:
      break;
    case StorePathKind::NotAFile:
      return "it is " + check.what + ", not a settings file";
    case StorePathKind::OtherFile:
      return "not a settings file (" + check.what + ")";
    case StorePathKind::Unreachable:
      return check.what;
  }
  StoreFile file(path, StoreJournal::Log);
  const Problem problem = file.attachReadOnly(loaded);
  if (problem.damage == Damage::Newer) {
    note = problem.what;
  } else if (problem.damage != Damage::None) {
    loaded.clear();
    return problem.what;
  }
  return std::nullopt;
}

StoreFile::Problem StoreFile::attach(StoreValues& loaded, bool& fresh) {
  if (_db.open(_path) != SQLITE_OK) {
    return readProblem("cannot open it");
  }
  sqlite3_busy_timeout(_db.get(), kBusyTimeoutMs);

  // Everything before the journal pragmas only reads, so a failure there
  // says the file itself is bad (or busy). Failures after them are about
  // writing: the next save reports those, and the loaded progress stays.
  fresh = false;
  if (Problem problem = checkSchema(fresh); problem.damage != Damage::None) {
    return problem;
  }
  if (!fresh) {
    if (Problem problem = load(loaded); problem.damage != Damage::None) {
      return problem;
    }
  }

  // WAL keeps a killed save from touching the main file at all, and FULL
  // syncs the log at each commit: saves are rare (a few a minute at most),
  // so the extra sync is cheap, and on phones a battery pull must not take
  // back a medal that the game already showed as saved. If WAL cannot be
  // switched on (read-only media), the rollback journal is still atomic.
  // Where files are copied out one at a time, the journal goes with each
  // save (DELETE), so a copy never catches a file without its log.
  _db.exec(_journal == StoreJournal::OneFile ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL");
  _db.exec("PRAGMA synchronous=FULL");

  if (fresh) {
    _needsSchema = true;
    if (std::optional<std::string> failure = write(false, {}, {})) {
      logProblem("cannot create settings file '" + _path + "' (" + *failure + "); will retry at the next save");
    }
  }
  return {};
}

StoreFile::Problem StoreFile::attachReadOnly(StoreValues& loaded) {
  // Without a log there is nothing an immutable read could miss, and it
  // leaves no lock index or empty log behind; with one, the log's saves
  // are part of the progress and only a locking reader sees them.
  const bool immutable = !hasPendingLog(_path);
  if (immutable && lockedAgainstReaders(_path)) {
    return {Damage::Locked, "it is locked by another program"};
  }
  if (_db.openReadOnly(_path, immutable) != SQLITE_OK) {
    return readProblem("cannot open it");
  }
  sqlite3_busy_timeout(_db.get(), kBusyTimeoutMs);
  bool fresh = false;
  Problem schema = checkSchema(fresh);
  if (fresh || (schema.damage != Damage::None && schema.damage != Damage::Newer)) {
    return schema;
  }
  if (Problem rows = load(loaded); rows.damage != Damage::None) {
    return rows;
  }
  return schema;
}

StoreFile::Problem StoreFile::checkSchema(bool& fresh) {
  SqliteStatement version(_db, "PRAGMA user_version");
  if (version.step() != SQLITE_ROW) {
    return readProblem("cannot read its header");
  }
  const int64_t found = version.columnInt(0);
  if (found == kSchemaVersion) {
    SqliteStatement check(_db, "PRAGMA quick_check(1)");
    if (check.step() != SQLITE_ROW) {
      return readProblem("cannot check it");
    }
    if (std::string verdict = check.columnText(0); verdict != "ok") {
      return {Damage::Corrupt, "integrity check failed: " + verdict};
    }
    return {};
  }
  // A later version of the game may have changed the table: its file is
  // read if the rows still fit, and never written or moved.
  if (found > kSchemaVersion) {
    return {Damage::Newer, "was written by a newer version of the game (schema " + std::to_string(found) + ")"};
  }
  if (found != 0) {
    return {Damage::Foreign, "not a settings store: schema version " + std::to_string(found)};
  }
  SqliteStatement tables(_db, "SELECT count(*) FROM sqlite_schema");
  if (tables.step() != SQLITE_ROW) {
    return readProblem("cannot list its tables");
  }
  if (tables.columnInt(0) != 0) {
    return {Damage::Foreign, "not a settings store: it holds other tables"};
  }
  fresh = true;
  return {};
}

StoreFile::Problem StoreFile::load(StoreValues& loaded) {
  SqliteStatement rows(_db, "SELECT key, kind, ivalue, tvalue FROM settings");
  // Our mark on the file without our table: the store itself is damaged.
  if ((rows.prepareResult() & 0xff) == SQLITE_ERROR) {
    return {Damage::Corrupt, "its settings table is missing or malformed: " + _db.errorMessage()};
  }
  int result = SQLITE_OK;
  int skipped = 0;
  int repaired = 0;
  while ((result = rows.step()) == SQLITE_ROW) {
    std::string key = rows.columnText(0);
    bool wasRepaired = replaceInvalidUtf8(key);
    const int64_t kind = rows.columnInt(1);
    if (kind == kKindText && rows.columnType(3) == SQLITE_TEXT) {
      std::string text = rows.columnText(3);
      wasRepaired = replaceInvalidUtf8(text) || wasRepaired;
      loaded[std::move(key)] = std::move(text);
    } else if (kind == kKindInt && rows.columnType(2) == SQLITE_INTEGER && fitsInt32(rows.columnInt(2))) {
      loaded[std::move(key)] = static_cast<int32_t>(rows.columnInt(2));
    } else {
      ++skipped;
      continue;
    }
    repaired += wasRepaired ? 1 : 0;
  }
  if (result != SQLITE_DONE) {
    return readProblem("cannot read its settings");
  }
  // Dropping one odd row beats moving the whole progress aside for it.
  if (skipped > 0) {
    logProblem("settings file '" + _path + "': ignored " + std::to_string(skipped) + " row(s) without a valid value");
  }
  if (repaired > 0) {
    logProblem("settings file '" + _path + "': replaced invalid UTF-8 in " + std::to_string(repaired) + " row(s)");
  }
  return {};
}

StoreFile::Problem StoreFile::readProblem(const std::string& what) {
  const int primary = sqlite3_errcode(_db.get()) & 0xff;
  Damage damage = Damage::Passing;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    damage = Damage::Locked;
  } else if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
    damage = Damage::Corrupt;
  }
  return {damage, what + ": " + _db.errorMessage()};
}

std::optional<std::string> StoreFile::write(bool wipe, const StoreKeys& changed, const StoreValues& values) {
  // IMMEDIATE takes the write lock up front, so a busy file fails here
  // rather than halfway through the changes.
  if (_db.exec("BEGIN IMMEDIATE") != SQLITE_OK) {
    return _db.errorMessage();
  }
  auto fail = [this] {
    std::string why = _db.errorMessage();
    if (_db.inTransaction()) {
      _db.exec("ROLLBACK");
    }
    return why;
  };
  if (_needsSchema && (_db.exec(kCreateTable) != SQLITE_OK || _db.exec(kSetVersion.c_str()) != SQLITE_OK)) {
    return fail();
  }
  if (wipe && _db.exec("DELETE FROM settings") != SQLITE_OK) {
    return fail();
  }
  {
    SqliteStatement upsert(_db, kUpsert);
    SqliteStatement erase(_db, "DELETE FROM settings WHERE key = ?1");
    if (upsert.prepareResult() != SQLITE_OK || erase.prepareResult() != SQLITE_OK) {
      return fail();
    }
    for (const std::string& key : changed) {
      const auto found = values.find(key);
      SqliteStatement& statement = found == values.end() ? erase : upsert;
      statement.reset();
      statement.bindText(1, key);
      if (found != values.end()) {
        if (const auto* number = std::get_if<int32_t>(&found->second)) {
          statement.bindInt(2, kKindInt);
          statement.bindInt(3, *number);
          statement.bindNull(4);
        } else {
          statement.bindInt(2, kKindText);
          statement.bindNull(3);
          statement.bindText(4, std::get<std::string>(found->second));
        }
      }
      if (statement.step() != SQLITE_DONE) {
        return fail();
      }
    }
  }
  if (_db.exec("COMMIT") != SQLITE_OK) {
    return fail();
  }
  _needsSchema = false;
  return std::nullopt;
}

}  // namespace bb
