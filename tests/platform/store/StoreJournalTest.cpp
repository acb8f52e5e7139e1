#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

namespace bb {
namespace {

// A store whose folder is copied out after each write (a browser's storage)
// keeps to its one file between saves, and says when it wrote.
struct OneFileStore : test::StoreTest {
  int written = 0;
  StoreKeeping keeping() {
    return {StoreJournal::OneFile, [this] { ++written; }};
  }
  std::vector<std::string> filesThere() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The journal mode the file itself records, as a new connection finds it.
  std::string recordedMode() const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    std::string mode =
        sqlite3_step(statement) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return mode;
  }
};

TEST_F(OneFileStore, OnlyTheFileIsThereBetweenSavesAndEachWriteIsTold) {
  SettingsStore store(file(), StoreOrigin::Named, keeping());
  EXPECT_EQ(written, 1);  // the fresh store's table
  EXPECT_EQ(filesThere(), std::vector<std::string>{"progress.db"});
  store.setInt("level2", 1);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(written, 2);
  EXPECT_EQ(filesThere(), std::vector<std::string>{"progress.db"});
  // A save with nothing changed writes nothing, so there is nothing to copy.
  ASSERT_TRUE(store.save());
  EXPECT_EQ(written, 2);
  EXPECT_EQ(SettingsStore(file()).getInt("level2"), 1);
  EXPECT_TRUE(problems.empty());
}

TEST_F(OneFileStore, AFileKeptWithALogTurnsIntoOneFileWithItsProgress) {
  {
    SettingsStore desktop(file());
    desktop.setInt("level3", 1);
    ASSERT_TRUE(desktop.save());
  }
  ASSERT_EQ(recordedMode(), "wal");
  SettingsStore store(file(), StoreOrigin::Named, keeping());
  EXPECT_EQ(store.getInt("level3"), 1);
  store.setInt("level4", 1);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(filesThere(), std::vector<std::string>{"progress.db"});
  EXPECT_EQ(recordedMode(), "delete");
}

TEST_F(OneFileStore, ADamagedFileIsSetAsideAndTheFreshStoreIsTold) {
  std::ofstream(file()) << "SQLite format 3" << std::string(200, '\x7f');
  SettingsStore store(file(), StoreOrigin::GameOwn, keeping());
  EXPECT_EQ(asideFiles().size(), 1u);
  EXPECT_EQ(written, 1);
  problems.clear();
}

}  // namespace
}  // namespace bb
