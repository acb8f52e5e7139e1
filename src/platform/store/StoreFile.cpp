#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>

#include "platform/core/Log.h"
#include "platform/store/MoveAside.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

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

bool isLockContention(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool fitsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

std::unique_ptr<StoreFile> StoreFile::open(const std::string& path, StoreValues& loaded) {
  const std::string quoted = "settings file '" + path + "'";
  std::error_code error;
  if (fs::path parent = fs::path(path).parent_path(); !parent.empty()) {
    fs::create_directories(parent, error);
  }
  if (error) {
    logProblem("cannot create the folder of " + quoted + " (" + error.message() +
               "); progress will not be saved this session");
    return nullptr;
  }

  std::unique_ptr<StoreFile> file(new StoreFile(path));
  Problem problem = file->attach(loaded);
  if (problem.damage == Damage::None) {
    return file;
  }
  file->_db.keepLogOnClose();
  file.reset();
  loaded.clear();
  // A locked file is somebody else's live store, and a missing one has
  // nothing to move: neither is damage.
  if (problem.damage == Damage::Locked || !fs::exists(fs::symlink_status(path, error))) {
    logProblem("cannot open " + quoted + " (" + problem.what + "); progress will not be saved this session");
    return nullptr;
  }

  const MoveAsideResult aside = moveAside(path);
  if (aside.error) {
    logProblem(quoted + " is not a readable store (" + problem.what + ") and could not be moved aside (" +
               aside.error.message() + "); progress will not be saved this session");
    return nullptr;
  }
  logProblem(quoted + " is not a readable store (" + problem.what + "); moved it to '" + aside.asidePath +
             "' and started a fresh store");

  file.reset(new StoreFile(path));
  problem = file->attach(loaded);
  if (problem.damage != Damage::None) {
    logProblem("cannot start a fresh " + quoted + " (" + problem.what + "); progress will not be saved this session");
    return nullptr;
  }
  return file;
}

StoreFile::Problem StoreFile::attach(StoreValues& loaded) {
  if (_db.open(_path) != SQLITE_OK) {
    return readProblem("cannot open it");
  }
  sqlite3_busy_timeout(_db.get(), kBusyTimeoutMs);

  // Everything before the journal pragmas only reads, so a failure there
  // says the file itself is bad (or busy). Failures after them are about
  // writing: the next save reports those, and the loaded progress stays.
  bool fresh = false;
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
  _db.exec("PRAGMA journal_mode=WAL");
  _db.exec("PRAGMA synchronous=FULL");

  if (fresh) {
    _needsSchema = true;
    if (std::optional<std::string> failure = write(false, {}, {})) {
      logProblem("cannot create settings file '" + _path + "' (" + *failure + "); will retry at the next save");
    }
  }
  return {};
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
      return {Damage::Unreadable, "integrity check failed: " + verdict};
    }
    return {};
  }
  if (found != 0) {
    return {Damage::Unreadable, "not a settings store: schema version " + std::to_string(found)};
  }
  SqliteStatement tables(_db, "SELECT count(*) FROM sqlite_schema");
  if (tables.step() != SQLITE_ROW) {
    return readProblem("cannot list its tables");
  }
  if (tables.columnInt(0) != 0) {
    return {Damage::Unreadable, "not a settings store: it holds other tables"};
  }
  fresh = true;
  return {};
}

StoreFile::Problem StoreFile::load(StoreValues& loaded) {
  SqliteStatement rows(_db, "SELECT key, kind, ivalue, tvalue FROM settings");
  int result = SQLITE_OK;
  int skipped = 0;
  while ((result = rows.step()) == SQLITE_ROW) {
    std::string key = rows.columnText(0);
    const int64_t kind = rows.columnInt(1);
    if (kind == kKindText && rows.columnType(3) == SQLITE_TEXT) {
      loaded[std::move(key)] = rows.columnText(3);
    } else if (kind == kKindInt && rows.columnType(2) == SQLITE_INTEGER && fitsInt32(rows.columnInt(2))) {
      loaded[std::move(key)] = static_cast<int32_t>(rows.columnInt(2));
    } else {
      ++skipped;
    }
  }
  if (result != SQLITE_DONE) {
    return readProblem("cannot read its settings");
  }
  // Dropping one odd row beats moving the whole progress aside for it.
  if (skipped > 0) {
    logProblem("settings file '" + _path + "': ignored " + std::to_string(skipped) + " row(s) without a valid value");
  }
  return {};
}

StoreFile::Problem StoreFile::readProblem(const std::string& what) {
  const Damage damage = isLockContention(sqlite3_errcode(_db.get())) ? Damage::Locked : Damage::Unreadable;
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
