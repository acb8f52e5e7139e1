/*
 * Opens the store on files that are damaged, foreign, empty, newer or locked, and checks whether
 * each is moved aside, refused or kept. The tables pair a name with a function that builds the bad
 * file, and the parameterised tests run that function on the path in their own scratch folder.
 * What decides a foreign file's fate is the origin passed to the store: the same text file is
 * moved aside at the game's own path and refused at a path the player named. Stores mostly live in
 * an inner block, so that their connection is closed before the file is compared or reopened.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

namespace bb {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runSql;
using test::writeFile;
using test::writeRealStore;

// `make` runs in the test body rather than when the table is built, because the path belongs to
// the folder of the running test.
struct Damage {
  const char* name;
  std::function<void(const std::string& path)> make;
};

void randomBytes(const std::string& path) {
  // The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(8192, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(random());
  }
  writeFile(path, bytes);
}

void textFile(const std::string& path) { writeFile(path, "music=1\nsound=0\nhiscore=12000\n"); }

// A sound SQLite file, so its header alone does not tell it from a store: it has no settings
// table, and its user_version is still 0.
void otherProgramsDatabase(const std::string& path) {
  runSql(path, "CREATE TABLE people(name TEXT); INSERT INTO people VALUES('x')");
}

// Stores of ours (SQLite header present) that SQLite proves damaged.
const Damage kDamagedStores[] = {
    {"TruncatedHeader",
     [](const std::string& path) {
       writeRealStore(path);
       // SQLite's header is 100 bytes long. Cutting at 60 keeps the 16-byte magic string but ends
       // just before the user version, which sits at offset 60.
       fs::resize_file(path, 60);
     }},
    {"TruncatedPages",
     [](const std::string& path) {
       writeRealStore(path);
       // The header survives and still counts all the pages, while the second half of them is
       // gone.
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"OurVersionWrongColumns",
     [](const std::string& path) {
       // The version matches, but there are two columns where a real settings table has four, so
       // the version number alone must not be believed.
       runSql(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, value BLOB); PRAGMA user_version = 1");
     }},
};

// Files that are no store at all: only the game's own file is ours to move.
const Damage kForeignFiles[] = {
    {"RandomBytes", randomBytes},
    {"TextFile", textFile},
    {"OneByte", [](const std::string& path) { writeFile(path, "x"); }},
    {"OtherProgramsDatabase", otherProgramsDatabase},
};

struct Damaged {
  Damage damage;
  StoreOrigin origin;
};

// A damaged store is moved aside even at a path the player named; a foreign file only at the
// game's own path. The same foreign files under a named path are in kNotStores, where the store
// must refuse them.
std::vector<Damaged> movedAside() {
  std::vector<Damaged> cases;
  for (const Damage& damage : kDamagedStores) {
    cases.push_back({damage, StoreOrigin::Named});
  }
  for (const Damage& damage : kForeignFiles) {
    cases.push_back({damage, StoreOrigin::GameOwn});
  }
  return cases;
}

class StoreRecovery : public test::StoreTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(StoreRecovery, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  GetParam().damage.make(file());
  const std::string original = readFile(file());
  // Drops whatever was reported while the damage was made, so the single problem expected below
  // comes from this opening.
  problems.clear();

  {
    SettingsStore store(file(), GetParam().origin);
    EXPECT_FALSE(store.refused());
    EXPECT_TRUE(store.entries().empty());
    const std::vector<std::string> aside = asideFiles();
    // Must stop the test on failure, since the lines below index aside[0].
    ASSERT_EQ(aside.size(), 1u);
    // regex_match has to fit the whole name, so anything after the six digits of the time fails
    // too.
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(progress\.db\.corrupt-\d{8}-\d{6})"))) << aside[0];
    EXPECT_EQ(readFile((dir() / aside[0]).string()), original);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(test::mentions(problems[0], file()));
    EXPECT_TRUE(test::mentions(problems[0], aside[0]));

    store.setInt("fresh", 1);
    EXPECT_TRUE(store.save());
  }
  SettingsStore reopened(file());
  EXPECT_EQ(reopened.getInt("fresh"), 1);
  // `problems` collects from both stores: a count still at 1 means that reopening reported nothing
  // new.
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_EQ(asideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, StoreRecovery, ::testing::ValuesIn(movedAside()), [](const auto& tested) {
  // Test names must be unique within the suite; this gives "TruncatedPages" for a named path and
  // "RandomBytesAtOwnPath" for the game's own.
  return std::string(tested.param.damage.name) + (tested.param.origin == StoreOrigin::GameOwn ? "AtOwnPath" : "");
});

// What a player may point --store at by mistake: none of it is moved,
// changed or replaced by a database.
struct NotAStore {
  const char* name;
  std::function<void(const std::string& path)> make;
  // Entries without an origin are tried as a path the player named. DirectoryAtOwnPath overrides
  // it, because a folder is refused even where the game keeps its own file.
  StoreOrigin origin = StoreOrigin::Named;
};

const NotAStore kNotStores[] = {
    {"Directory", [](const std::string& path) { fs::create_directory(path); }},
    {"DirectoryAtOwnPath", [](const std::string& path) { fs::create_directory(path); }, StoreOrigin::GameOwn},
    {"Fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"Device", [](const std::string& path) { fs::create_symlink("/dev/null", path); }},
    {"RandomBytes", randomBytes},
    {"TextFile", textFile},
    {"OneByte", [](const std::string& path) { writeFile(path, "x"); }},
    {"OtherProgramsDatabase", otherProgramsDatabase},
};

class StoreRefusal : public test::StoreTest, public ::testing::WithParamInterface<NotAStore> {};

TEST_P(StoreRefusal, PathThatIsNoStoreIsRefusedAndLeftAsItIs) {
  GetParam().make(file());
  // status() follows links, so the Device case yields the character device behind the link.
  const fs::file_type type = fs::status(file()).type();
  // Only a regular file is read: opening the FIFO for reading would block until some writer came
  // along.
  const std::string original = type == fs::file_type::regular ? readFile(file()) : "";
  problems.clear();
  {
    SettingsStore store(file(), GetParam().origin);
    EXPECT_TRUE(store.refused());
    EXPECT_TRUE(store.entries().empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(test::mentions(problems[0], file()));
    EXPECT_TRUE(test::mentions(problems[0], "left as it is"));
    // A refused store still accepts values in memory; it is the save that must fail.
    store.setInt("a", 1);
    EXPECT_FALSE(store.save());
  }
  EXPECT_EQ(fs::status(file()).type(), type);
  if (type == fs::file_type::regular) {
    EXPECT_EQ(readFile(file()), original);
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir())) {
    names.push_back(entry.path().filename().string());
  }
  // Nothing may appear beside the path either: no aside copy, no log, no journal.
  EXPECT_EQ(names, (std::vector<std::string>{"progress.db"}));
}

INSTANTIATE_TEST_SUITE_P(Paths, StoreRefusal, ::testing::ValuesIn(kNotStores),
                         [](const auto& tested) { return std::string(tested.param.name); });

using StoreRecoveryEdges = test::StoreTest;

// Aside names carry the time to the second, so two damages this close together normally want the
// same name, and a plain rename would overwrite the first copy.
TEST_F(StoreRecoveryEdges, TwoDamagesInOneSecondKeepBothCopies) {
  writeFile(file(), "first");
  { SettingsStore store(file(), StoreOrigin::GameOwn); }
  writeFile(file(), "second");
  { SettingsStore store(file(), StoreOrigin::GameOwn); }
  const std::vector<std::string> aside = asideFiles();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {readFile((dir() / aside[0]).string()), readFile((dir() / aside[1]).string())};
  // Which copy sorts first by name is not part of the rule, so the contents are compared in sorted
  // order.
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
    // The drop is committed to the log over a second connection. Closing that one folds nothing
    // in, because `live` is still open.
    runSql(file("live.db"), "DROP TABLE settings");
    // Both copies must be taken inside this block: when `live` closes as the last connection,
    // SQLite folds the log into the file and removes it.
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
  // SQLite finds a log by the database's name plus "-wal", so the pair stays readable only if both
  // get the same new name. The shorter name sorts first, which makes aside[0] the database.
  ASSERT_EQ(aside[1], aside[0] + "-wal");
  EXPECT_EQ(readFile((dir() / aside[1]).string()), originalLog);
  EXPECT_EQ(test::describe(SettingsStore(file())), (std::vector<std::string>{"fresh=1"}));
}

// SQLite takes a file of zero bytes for an empty database, so it is used in place even at a named
// path, whereas a file of one byte is refused there.
TEST_F(StoreRecoveryEdges, EmptyFileIsAFreshStoreWithAMessage) {
  // What a crash during the very first open can leave behind.
  writeFile(file(), "");
  {
    SettingsStore store(file());
    store.setInt("a", 1);
    EXPECT_TRUE(store.save());
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(test::mentions(problems[0], "is empty"));
  EXPECT_EQ(SettingsStore(file()).getInt("a"), 1);
  EXPECT_TRUE(asideFiles().empty());
}

TEST_F(StoreRecoveryEdges, RowsWithoutAValidValueAreSkippedNotFatal) {
  {
    SettingsStore store(file());
    store.setInt("good", 5);
    ASSERT_TRUE(store.save());
  }
  // The columns are key, kind, integer and text. Kind 9 is unknown, 4294967296 is 2^32 and does
  // not fit 32 bits, and kind 1 promises a text that is NULL.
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

TEST_F(StoreRecoveryEdges, InvalidUtf8ReadsAsReplacementCharacters) {
  {
    SettingsStore store(file());
    store.setString("name", "ok");
    ASSERT_TRUE(store.save());
  }
  // A flipped bit in a key and in a value, and a cut-off sequence.
  runSql(file(),
         "INSERT INTO settings VALUES(CAST(X'6C6576656CFF' AS TEXT), 1, NULL, CAST(X'6F6EC3' AS TEXT));"
         "UPDATE settings SET tvalue = CAST(X'80616263' AS TEXT) WHERE key = 'name'");
  SettingsStore store(file());
  // X'6C6576656CFF' is "level" plus a stray FF, and X'6F6EC3' is "on" plus a lead byte with
  // nothing after it. The last literal is split because "\xBDabc" would be read as one long hex
  // escape.
  EXPECT_EQ(test::describe(store), (std::vector<std::string>{"level\xEF\xBF\xBD='on\xEF\xBF\xBD'",
                                                             "name='\xEF\xBF\xBD"
                                                             "abc'"}));
  ASSERT_EQ(problems.size(), 1u);
  // Rows are counted, not replacements: the first row has a bad key and a bad value, yet counts
  // once.
  EXPECT_TRUE(test::mentions(problems[0], "replaced invalid UTF-8 in 2 row(s)"));
  EXPECT_TRUE(asideFiles().empty());
}

TEST_F(StoreRecoveryEdges, NewerVersionsStoreIsReadButNeverWritten) {
  writeRealStore(file());
  runSql(file(), "PRAGMA user_version = 2");
  // Read after the version change, so the comparison below covers only what the store itself does.
  const std::string original = readFile(file());
  problems.clear();
  {
    SettingsStore store(file());
    EXPECT_FALSE(store.refused());
    EXPECT_EQ(store.entries().size(), 200u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(test::mentions(problems[0], "newer version"));
    store.setInt("level.0", 1);
    EXPECT_FALSE(store.save());
    // Retrying fails as well: a newer version is a lasting bar to writing, not a fault that
    // passes.
    EXPECT_FALSE(store.retryFailedSave());
  }
  EXPECT_EQ(readFile(file()), original);
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_FALSE(fs::exists(file("progress.db-wal")));
}

TEST_F(StoreRecoveryEdges, FileLockedByAnotherProgramIsLeftAlone) {
  writeRealStore(file());
  test::ForeignLock lock(file());
  ASSERT_TRUE(lock.locked());
  {
    SettingsStore store(file());
    // The lock keeps readers out too: nothing read means nothing may be
    // written, or the empty progress would overwrite the real one later.
    EXPECT_TRUE(store.entries().empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(test::mentions(problems[0], file()));
    store.setInt("a", 1);
    EXPECT_FALSE(store.save());
    lock.letGo();
    // Lifting the lock is not enough, since this store never read the 200 rows. Only a store
    // opened afterwards sees them.
    EXPECT_FALSE(store.retryFailedSave());
  }
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_EQ(SettingsStore(file()).entries().size(), 200u);
}

TEST_F(StoreRecoveryEdges, SaveBlockedByALockIsTriedOnceMoreAtTheEnd) {
  SettingsStore store(file());
  store.setInt("kept", 1);
  ASSERT_TRUE(store.save());
  {
    test::ForeignLock lock(file(), test::ForeignLock::kWriter);
    ASSERT_TRUE(lock.locked());
    store.setInt("late", 2);
    EXPECT_FALSE(store.save());
    // The failed retry must keep the change pending, or the one after the lock is gone would have
    // nothing to write.
    EXPECT_FALSE(store.retryFailedSave());
  }
  EXPECT_TRUE(store.retryFailedSave());
  EXPECT_EQ(test::describe(SettingsStore(file())), (std::vector<std::string>{"kept=1", "late=2"}));
}

}  // namespace
}  // namespace bb
