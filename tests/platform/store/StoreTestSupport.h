#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/ProblemLog.h"
#include "support/ScratchFolder.h"

namespace bb::test {

// "key=12" for integers, "key='text'" for texts: one readable line per entry.
inline std::vector<std::string> describe(const SettingsStore& store) {
  std::vector<std::string> lines;
  for (const SettingsStore::Entry& entry : store.entries()) {
    lines.push_back(entry.key + "=" + (entry.isText ? "'" + entry.textValue + "'" : std::to_string(entry.intValue)));
  }
  return lines;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SQL straight on the file, the way another program would change it.
inline void runSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store with `rows` rows of 100 characters ("level.<i>"), enough to
// span several pages, closed so that everything sits in the main file.
inline void writeRealStore(const std::string& path, int rows = 200) {
  SettingsStore store(path);
  for (int i = 0; i < rows; ++i) {
    store.setString("level." + std::to_string(i), std::string(100, 'x'));
  }
  ASSERT_TRUE(store.save());
}

// Runs `body` in a forked child and returns its exit code: 0 when the
// child's checks passed (gtest prints their failures as they happen), 1
// when one failed, or whatever the body passed to _exit itself.
inline int runInChild(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

// Another program holding a lock on the store for as long as this object
// lives: by default SQLite's exclusive lock, which shuts out readers as well
// as writers; ForeignLock::kWriter only holds the write lock of a live store,
// the way a second copy of the game in the middle of a save does. POSIX
// locks never stop their own process, hence a child.
class ForeignLock {
 public:
  static constexpr const char* kExclusive = "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE";
  static constexpr const char* kWriter = "BEGIN IMMEDIATE";

  explicit ForeignLock(const std::string& path, const char* lockSql = kExclusive) {
    int ready[2];
    int release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) {
      return;
    }
    _child = fork();
    if (_child == 0) {
      close(ready[0]);
      close(release[1]);
      sqlite3* db = nullptr;
      char byte = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, lockSql, nullptr, nullptr, nullptr) == SQLITE_OK
                      ? 'y'
                      : 'n';
      (void)!write(ready[1], &byte, 1);
      (void)!read(release[0], &byte, 1);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char byte = 'n';
    _locked = read(ready[0], &byte, 1) == 1 && byte == 'y';
    close(ready[0]);
    _release = release[1];
  }
  ~ForeignLock() { letGo(); }
  ForeignLock(const ForeignLock&) = delete;
  ForeignLock& operator=(const ForeignLock&) = delete;

  bool locked() const { return _locked; }
  void letGo() {
    if (_child > 0) {
      close(_release);
      waitpid(_child, nullptr, 0);
      _child = -1;
    }
  }

 private:
  pid_t _child = -1;
  int _release = -1;
  bool _locked = false;
};

// gtest alone (no gmock): a readable failure for "text mentions part".
inline ::testing::AssertionResult mentions(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "'" << text << "' does not mention '" << part << "'";
}

// Each test gets its own empty folder and collects what the store reports.
class StoreTest : public ::testing::Test {
 protected:
  std::string file(const std::string& name = "progress.db") const { return _scratch.path(name); }
  const std::filesystem::path& dir() const { return _scratch.dir(); }

  // Names of the files the store moved aside, sorted.
  std::vector<std::string> asideFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir())) {
      if (std::string name = entry.path().filename().string(); name.find(".corrupt-") != std::string::npos) {
        names.push_back(name);
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  ScratchFolder _scratch{"store"};
  ProblemLog _log;

 protected:
  std::vector<std::string>& problems = _log.problems;
};

}  // namespace bb::test
