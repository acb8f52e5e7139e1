/*
 * Ties a SQLite connection and its prepared statements to C++ lifetimes and reports failures as
 * SQLite result codes. A statement is prepared in its constructor, then bound, stepped and read,
 * with reset() before the next parameters. The first prepare or bind error is held, and step()
 * returns it instead of running the SQL.
 */
#include "platform/store/SqliteHandle.h"

#include <sqlite3.h>

#include <filesystem>

namespace bb {
namespace {

// SQLite only takes its open options through a URI, where '?', '#' and '%'
// in the path would be read as syntax.
std::string fileUri(const std::string& path) {
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  std::string uri = "file://";
  for (const char c : error ? path : absolute) {
    // Percent-encodes by hex digit pairs: '#' is 0x23, so "a#b" becomes "a%23b".
    if (c == '?' || c == '#' || c == '%') {
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

SqliteDatabase::~SqliteDatabase() { sqlite3_close(_db); }

int SqliteDatabase::open(const std::string& path) {
  // Closes the connection of an earlier open, which would leak once _db is overwritten; closing
  // null does nothing.
  sqlite3_close(_db);
  _db = nullptr;
  return sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
}

int SqliteDatabase::openReadOnly(const std::string& path, bool immutable) {
  sqlite3_close(_db);
  _db = nullptr;
  const std::string uri = fileUri(path) + (immutable ? "?immutable=1" : "?mode=ro");
  return sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

int SqliteDatabase::exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

std::string SqliteDatabase::errorMessage() const { return _db ? sqlite3_errmsg(_db) : "out of memory"; }

// SQLite leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK, including a
// rollback it makes itself after some errors.
bool SqliteDatabase::inTransaction() const { return _db && !sqlite3_get_autocommit(_db); }

void SqliteDatabase::keepLogOnClose() { sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql)
    : _prepareResult(sqlite3_prepare_v2(db.get(), sql, -1, &_stmt, nullptr)) {
  _bindResult = _prepareResult;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_stmt); }

void SqliteStatement::remember(int bindResult) {
  if (_bindResult == SQLITE_OK) {
    _bindResult = bindResult;
  }
}

void SqliteStatement::bindInt(int index, int64_t value) { remember(sqlite3_bind_int64(_stmt, index, value)); }

void SqliteStatement::bindText(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before step().
  remember(sqlite3_bind_text64(_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteStatement::bindNull(int index) { remember(sqlite3_bind_null(_stmt, index)); }

int SqliteStatement::step() { return _bindResult != SQLITE_OK ? _bindResult : sqlite3_step(_stmt); }

void SqliteStatement::reset() {
  if (_stmt) {
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
  }
  // Bind errors are forgotten but a failed prepare is not, so step() keeps returning it.
  _bindResult = _prepareResult;
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(_stmt, column); }

int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(_stmt, column); }

std::string SqliteStatement::columnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
  // The byte count is asked for after the text, since fetching the text may convert the value; it
  // also keeps embedded zero bytes.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
}

}  // namespace bb
