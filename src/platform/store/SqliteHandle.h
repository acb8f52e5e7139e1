#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace bb {

// Owns one SQLite connection. Statements borrow it and must be destroyed
// first, which holds because they never outlive a single load or save.
class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Read-write, created when missing. Returns the SQLite result code; the
  // connection is kept even on failure so errorMessage() can explain it.
  int open(const std::string& path);
  // Read-only, never creating or changing anything next to the file. With
  // `immutable` SQLite takes no locks and needs no lock index (-shm) either,
  // which is what still works on a full disk or a read-only medium; it also
  // ignores the write-ahead log, so use it only when there is no log.
  int openReadOnly(const std::string& path, bool immutable);
  // Runs fixed SQL without parameters or results (transactions, pragmas, DDL).
  int exec(const char* sql);
  // SQLite's own wording of the last failure on this connection.
  std::string errorMessage() const;
  bool inTransaction() const;
  // Closing normally folds the write-ahead log into the file; a damaged file
  // is kept exactly as found instead.
  void keepLogOnClose();
  sqlite3* get() const { return _db; }

 private:
  sqlite3* _db = nullptr;
};

// A prepared statement. Bind failures are remembered and returned by the
// next step(), so a chain of binds needs one check instead of one per call.
class SqliteStatement {
 public:
  SqliteStatement(SqliteDatabase& db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // SQLITE_OK when preparing worked.
  int prepareResult() const { return _prepareResult; }

  void bindInt(int index, int64_t value);
  void bindText(int index, std::string_view value);
  void bindNull(int index);
  // SQLITE_ROW, SQLITE_DONE, or the error (including an earlier bind error).
  int step();
  // Ready for the next set of parameters.
  void reset();

  // SQLITE_INTEGER, SQLITE_TEXT, SQLITE_NULL...
  int columnType(int column) const;
  int64_t columnInt(int column) const;
  std::string columnText(int column) const;

 private:
  void remember(int bindResult);

  sqlite3_stmt* _stmt = nullptr;
  int _prepareResult = 0;
  int _bindResult = 0;
};

}  // namespace bb
