#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void runSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store with enough rows to span several pages, closed so that
// everything sits in the main file.
void writeRealStore(const std::string& path) {
  SettingsStore store(path);
  for (int i = 0; i < 200; ++i) {
    store.setString("level." + std::to_string(i), std::string(100, 'x'));
  }
  ASSERT_TRUE(store.save());
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> make;
};

const Damage kDamages[] = {
    {"RandomBytes",
     [](const std::string& path) {
       std::mt19937 random(7);
       std::string bytes(8192, '\0');
       for (char& byte : bytes) {
         byte = static_cast<char>(random());
       }
       writeFile(path, bytes);
     }},
    {"TextFile", [](const std::string& path) { writeFile(path, "music=1\nsound=0\nhiscore=12000\n"); }},
    {"TruncatedHeader",
     [](const std::string& path) {
       writeRealStore(path);
       fs::resize_file(path, 60);
     }},
    {"TruncatedPages",
     [](const std::string& path) {
       writeRealStore(path);
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"OtherSchema",
     [](const std::string& path) { runSql(path, "CREATE TABLE people(name TEXT); INSERT INTO people VALUES('x')"); }},
    {"OtherSchemaVersion",
     [](const std::string& path) {
       writeRealStore(path);
       runSql(path, "PRAGMA user_version = 42");
     }},
    {"OurVersionWrongColumns",
     [](const std::string& path) {
       runSql(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, value BLOB); PRAGMA user_version = 1");
     }},
    {"Directory", [](const std::string& path) { fs::create_directory(path); }},
};

class StoreRecovery : public test::StoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(StoreRecovery, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  GetParam().make(file());
  const bool wasRegularFile = fs::is_regular_file(file());
  const std::string original = wasRegularFile ? readFile(file()) : "";
  problems.clear();

  {
    SettingsStore store(file());
    EXPECT_TRUE(store.entries().empty());
    const std::vector<std::string> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(progress\.db\.corrupt-\d{8}-\d{6})"))) << aside[0];
    if (wasRegularFile) {
      EXPECT_EQ(readFile((dir() / aside[0]).string()), original);
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(test::mentions(problems[0], file()));
    EXPECT_TRUE(test::mentions(problems[0], aside[0]));

    store.setInt("fresh", 1);
    EXPECT_TRUE(store.save());
  }
  SettingsStore reopened(file());
  EXPECT_EQ(reopened.getInt("fresh"), 1);
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_EQ(asideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, StoreRecovery, ::testing::ValuesIn(kDamages),
                         [](const auto& tested) { return std::string(tested.param.name); });

using StoreRecoveryEdges = test::StoreTest;

TEST_F(StoreRecoveryEdges, TwoDamagesInOneSecondKeepBothCopies) {
  writeFile(file(), "first");
  { SettingsStore store(file()); }
  writeFile(file(), "second");
  { SettingsStore store(file()); }
  const std::vector<std::string> aside = asideFiles();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {readFile((dir() / aside[0]).string()), readFile((dir() / aside[1]).string())};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StoreRecoveryEdges, LogLeavesWithTheDamagedFile) {
  // The latest saves of a damaged file may sit in its log: the copy kept
  // aside is only complete with it.
  {
    SettingsStore live(file("live.db"));  // holds the log open, so nothing folds it into the file
    live.setInt("stale", 1);
    ASSERT_TRUE(live.save());
    runSql(file("live.db"), "PRAGMA user_version = 42");
    fs::copy_file(file("live.db"), file());
    fs::copy_file(file("live.db-wal"), file("progress.db-wal"));
  }
  const std::string original = readFile(file());
  const std::string originalLog = readFile(file("progress.db-wal"));
  problems.clear();
  {
    SettingsStore store(file());
    EXPECT_TRUE(store.entries().empty());
    store.setInt("fresh", 1);
    EXPECT_TRUE(store.save());
  }
  EXPECT_EQ(problems.size(), 1u);
  const std::vector<std::string> aside = asideFiles();
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_EQ(readFile((dir() / aside[0]).string()), original);
  ASSERT_EQ(aside[1], aside[0] + "-wal");
  EXPECT_EQ(readFile((dir() / aside[1]).string()), originalLog);
  EXPECT_EQ(test::describe(SettingsStore(file())), (std::vector<std::string>{"fresh=1"}));
}

TEST_F(StoreRecoveryEdges, EmptyFileIsAFreshStoreNotDamage) {
  // What a crash during the very first open can leave behind.
  writeFile(file(), "");
  {
    SettingsStore store(file());
    store.setInt("a", 1);
    EXPECT_TRUE(store.save());
  }
  EXPECT_EQ(SettingsStore(file()).getInt("a"), 1);
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_TRUE(problems.empty());
}

TEST_F(StoreRecoveryEdges, RowsWithoutAValidValueAreSkippedNotFatal) {
  {
    SettingsStore store(file());
    store.setInt("good", 5);
    ASSERT_TRUE(store.save());
  }
  runSql(file(),
         "INSERT INTO settings VALUES('badKind', 9, 1, NULL);"
         "INSERT INTO settings VALUES('tooBig', 0, 4294967296, NULL);"
         "INSERT INTO settings VALUES('noText', 1, NULL, NULL)");
  SettingsStore store(file());
  EXPECT_EQ(store.entries().size(), 1u);
  EXPECT_EQ(store.getInt("good"), 5);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(test::mentions(problems[0], "ignored 3"));
  EXPECT_TRUE(asideFiles().empty());
}

TEST_F(StoreRecoveryEdges, FileLockedByAnotherProgramIsLeftAlone) {
  writeRealStore(file());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // Exclusive locking mode keeps even readers out of a WAL file.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);

  {
    SettingsStore store(file());
    EXPECT_TRUE(store.entries().empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(test::mentions(problems[0], file()));
    store.setInt("a", 1);
    EXPECT_FALSE(store.save());
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_EQ(SettingsStore(file()).entries().size(), 200u);
}

}  // namespace
}  // namespace bb
