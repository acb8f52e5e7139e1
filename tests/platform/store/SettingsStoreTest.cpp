/*
 * Exercises SettingsStore first without a path, purely in memory, and then on a file in the test's
 * own folder. Changes show in the store at once but reach the file only through save(), so the
 * file cases read it back through a fresh store. Failures are seen in save()'s result, in
 * saveCount() and in the problems list that the fixture provides. To make a save fail, a plain
 * SQLite connection holds the write lock.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

namespace bb {
namespace {

using test::describe;
using test::StoreTest;

TEST(SettingsStoreMemory, ReadsWritesAndTypeMismatches) {
  SettingsStore store;
  EXPECT_EQ(store.path(), "");
  EXPECT_FALSE(store.hasKey("music"));
  // A missing key reads as 0 or as an empty string, so only hasKey() tells it apart from a stored
  // one.
  EXPECT_EQ(store.getInt("music"), 0);
  EXPECT_EQ(store.getString("music"), "");

  store.setInt("music", 1);
  store.setString("name", "Ada");
  store.setString("empty", "");
  EXPECT_TRUE(store.hasKey("empty"));
  // Asking for the other type reads as missing, never as a converted value.
  EXPECT_EQ(store.getString("music"), "");
  EXPECT_EQ(store.getInt("name"), 0);

  // Writing the other type replaces the value; the old integer 1 must not linger behind it.
  store.setString("music", "on");
  EXPECT_EQ(store.getInt("music"), 0);
  EXPECT_EQ(store.getString("music"), "on");
  store.deleteKey("name");
  // Deleting a key that was never there is allowed and changes nothing.
  store.deleteKey("never-set");
  EXPECT_EQ(describe(store), (std::vector<std::string>{"empty=''", "music='on'"}));

  store.deleteAll();
  EXPECT_TRUE(store.entries().empty());
}

TEST(SettingsStoreMemory, SaveAlwaysSucceedsAndIsCounted) {
  SettingsStore store;
  EXPECT_EQ(store.saveCount(), 0);
  store.setInt("a", 1);
  EXPECT_TRUE(store.save());
  // Nothing changed since the first save, yet this one succeeds and counts too.
  EXPECT_TRUE(store.save());
  EXPECT_EQ(store.saveCount(), 2);
  EXPECT_EQ(store.getInt("a"), 1);
}

TEST(SettingsStoreMemory, EntriesAreSortedByKey) {
  SettingsStore store;
  for (const char* key : {"medal.3", "hiscore", "Zeta", "medal.10", "alpha"}) {
    store.setInt(key, 1);
  }
  std::vector<std::string> keys;
  for (const auto& entry : store.entries()) {
    keys.push_back(entry.key);
  }
  // Plain byte order: capital Z comes before small a, and "medal.10" before "medal.3" because '1'
  // is less than '3'. Numbers inside keys are not compared as numbers.
  EXPECT_EQ(keys, (std::vector<std::string>{"Zeta", "alpha", "hiscore", "medal.10", "medal.3"}));
}

using SettingsStoreFile = StoreTest;

TEST_F(SettingsStoreFile, ValuesSurviveReopen) {
  {
    SettingsStore store(file());
    // Both ends of the 32-bit range, where a narrower column or a lost sign would show.
    store.setInt("min", std::numeric_limits<int32_t>::min());
    store.setInt("max", std::numeric_limits<int32_t>::max());
    // Zero and the empty string equal the defaults for missing keys, but must be stored as real
    // entries all the same.
    store.setInt("zero", 0);
    store.setString("empty", "");
    // Would break out of the statement if values were pasted into the SQL text.
    store.setString("quote", "it's \"x\"; DROP TABLE settings; --");
    store.setString("utf8", "h\xC3\xA9llo \xE2\x98\x85");
    // The length is given because the constructor would otherwise stop at the zero byte.
    store.setString("nul", std::string("a\0b", 3));
    store.setInt("mixed", 7);
    store.setInt("gone", 3);
    ASSERT_TRUE(store.save());
    // Changes on top of saved rows: a type change and a delete.
    store.setString("mixed", "seven");
    // "gone" already has a row in the file, so this save has to remove that row and not just skip
    // the key.
    store.deleteKey("gone");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.saveCount(), 2);
  }
  SettingsStore reopened(file());
  // The expected "nul" entry needs its length too: nul='a, the zero byte and b' make 9 characters.
  EXPECT_EQ(describe(reopened),
            (std::vector<std::string>{"empty=''", "max=2147483647", "min=-2147483648", "mixed='seven'",
                                      std::string("nul='a\0b'", 9), "quote='it's \"x\"; DROP TABLE settings; --'",
                                      "utf8='h\xC3\xA9llo \xE2\x98\x85'", "zero=0"}));
  // The count belongs to the store object and starts at 0 on each open, whatever was saved before.
  EXPECT_EQ(reopened.saveCount(), 0);
  EXPECT_TRUE(problems.empty());
}

TEST_F(SettingsStoreFile, DeleteAllClearsTheFileAtTheNextSave) {
  {
    SettingsStore store(file());
    store.setInt("a", 1);
    store.setInt("b", 2);
    ASSERT_TRUE(store.save());
  }
  {
    SettingsStore store(file());
    // The save must clear the old rows before it writes c; the other way round would wipe c as
    // well.
    store.deleteAll();
    store.setInt("c", 3);  // written after the wipe, in the same save
    ASSERT_TRUE(store.save());
  }
  {
    SettingsStore store(file());
    EXPECT_EQ(describe(store), (std::vector<std::string>{"c=3"}));
    // Here the wipe is the only change, and it alone must be enough for save() to touch the file.
    store.deleteAll();
    ASSERT_TRUE(store.save());
  }
  EXPECT_TRUE(SettingsStore(file()).entries().empty());
}

TEST_F(SettingsStoreFile, UnsavedChangesAreNotWritten) {
  {
    SettingsStore store(file());
    store.setInt("level", 1);
    store.setString("keep", "yes");
    ASSERT_TRUE(store.save());
    // An overwrite, a new key and a delete, all left unsaved: closing the store must not save
    // them.
    store.setInt("level", 2);
    store.setInt("extra", 5);
    store.deleteKey("keep");
  }
  {
    SettingsStore store(file());
    EXPECT_EQ(describe(store), (std::vector<std::string>{"keep='yes'", "level=1"}));
    store.deleteAll();  // never saved either
  }
  EXPECT_EQ(describe(SettingsStore(file())), (std::vector<std::string>{"keep='yes'", "level=1"}));
}

TEST_F(SettingsStoreFile, SaveWritesOnlyChangedKeys) {
  {
    SettingsStore seed(file());
    seed.setInt("a", 1);
    seed.setInt("b", 1);
    ASSERT_TRUE(seed.save());
  }
  // Two stores on one file, both holding a=1 and b=1: each save must carry
  // only its own changes, never its stale copy of the other keys.
  SettingsStore first(file());
  // Opened before first saves, so it still holds a=1 when the file already says a=10.
  SettingsStore second(file());
  first.setInt("a", 10);
  ASSERT_TRUE(first.save());
  second.setInt("c", 3);
  second.deleteKey("b");
  ASSERT_TRUE(second.save());
  // Had second written all it held, a would be back at 1.
  EXPECT_EQ(describe(SettingsStore(file())), (std::vector<std::string>{"a=10", "c=3"}));
}

TEST_F(SettingsStoreFile, MissingFoldersAreCreated) {
  // Two levels are missing, so creating just the last folder would not be enough.
  const std::string nested = (dir() / "a" / "b" / "progress.db").string();
  {
    SettingsStore store(nested);
    EXPECT_EQ(store.path(), nested);
    store.setInt("x", 1);
    ASSERT_TRUE(store.save());
  }
  EXPECT_EQ(SettingsStore(nested).getInt("x"), 1);
  // Creating folders is part of a normal start and is not reported.
  EXPECT_TRUE(problems.empty());
}

TEST_F(SettingsStoreFile, FailedSaveKeepsChangesForTheNextSave) {
  SettingsStore store(file());
  store.setInt("level", 1);
  store.setInt("old", 1);
  ASSERT_TRUE(store.save());

  // A second connection holding the write lock makes the save fail the same
  // way for root and for players (permissions would not stop root).
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would hold nothing until its first
  // write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store.setInt("level", 2);
  store.setString("name", "Ada");
  store.deleteKey("old");
  EXPECT_FALSE(store.save());
  // Still 1 from the save above: a failed save is not counted.
  EXPECT_EQ(store.saveCount(), 1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(test::mentions(problems[0], file()));
  EXPECT_TRUE(test::mentions(problems[0], "locked"));
  // In memory the new values hold, including the delete of "old", although the file refused them.
  EXPECT_EQ(describe(store), (std::vector<std::string>{"level=2", "name='Ada'"}));

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // Nothing of the failed save reached the file.
  EXPECT_EQ(describe(SettingsStore(file())), (std::vector<std::string>{"level=1", "old=1"}));

  // No value is set again before this call: the overwrite, the new key and the delete were all
  // kept from the failed save.
  EXPECT_TRUE(store.save());
  EXPECT_EQ(store.saveCount(), 2);
  EXPECT_EQ(describe(SettingsStore(file())), (std::vector<std::string>{"level=2", "name='Ada'"}));
}

TEST_F(SettingsStoreFile, FailedDeleteAllStaysPending) {
  SettingsStore store(file());
  store.setInt("a", 1);
  ASSERT_TRUE(store.save());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.deleteAll();
  // The wipe must outlast this failure as a pending change; if it were forgotten here, the next
  // save would leave a=1 in the file.
  EXPECT_FALSE(store.save());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.save());
  EXPECT_TRUE(SettingsStore(file()).entries().empty());
}

TEST_F(SettingsStoreFile, UnopenableLocationKeepsWorkingInMemory) {
  // A regular file where a folder should be: nothing can be created there.
  { std::ofstream(file("blocker")) << "x"; }
  const std::string path = file("blocker") + "/progress.db";
  SettingsStore store(path);
  // The constructor reports the failure through the problems list and still leaves a usable store.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(test::mentions(problems[0], path));

  store.setInt("a", 1);
  EXPECT_EQ(store.getInt("a"), 1);
  EXPECT_FALSE(store.save());
  EXPECT_EQ(store.saveCount(), 0);
  // One problem from opening and one from the failed save.
  EXPECT_EQ(problems.size(), 2u);
  // The file in the way must not be replaced by a folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(file("blocker")));
}

}  // namespace
}  // namespace bb
