/*
 * Runs the whole game through gameMain() with command lines that name a store file, and judges it
 * by exit code, captured standard output and the contents of the test's folder. run() supplies the
 * content folder, runSandbox() builds a short headless run on top of it, and a snapshot() taken
 * before and after shows whether a call left a trace. In these cases exit code 2 means the path
 * was refused, 1 that a print or a save failed, and 0 that all went well.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameMain.h"
#include "platform/store/StoreTestSupport.h"

// The store as the command line meets it: which paths a run refuses, what
// --print-store reads without changing anything, and the exit code of a run
// whose progress could not be saved.
namespace bb::test {
namespace {

namespace fs = std::filesystem;

class StoreCommandLine : public StoreTest {
 protected:
  // args is a copy, so putting the content folder in front leaves the caller's list alone and
  // keeps its arguments in order.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--content", std::string(BB_BINARY_DIR) + "/content"});
    return gameMain(args);
  }
  int runSandbox(const std::string& store, const char* scene = "sandbox") {
    return run({"--headless", "--scene", scene, "--frames", "3", "--store", store});
  }

  // Every file of the folder with its bytes (or its kind): what "nothing
  // changed" is checked against.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir())) {
      // symlink_status() does not follow links, so the Device case is recorded as a link and not
      // as what it points to.
      const auto type = fs::symlink_status(entry.path()).type();
      // Only regular files are read: opening a FIFO that has no writer would block the test for
      // good.
      files[entry.path().string()] = type == fs::file_type::regular ? readFile(entry.path().string())
                                                                    : "kind " + std::to_string(static_cast<int>(type));
    }
    return files;
  }
};

struct Place {
  const char* name;
  // Returns nothing because ASSERT_EQ needs a void function; a failed one leaves only the maker,
  // not the test that called it.
  std::function<void(const std::string& path)> make;
};

// The last entry is a valid SQLite file with a foreign table, so recognising the file format is
// not enough to accept a path. Each name becomes the suffix of a test name, so it must be unique
// and made of letters, digits or underscores.
const Place kNotStores[] = {
    {"Directory", [](const std::string& path) { fs::create_directory(path); }},
    {"Fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"Device", [](const std::string& path) { fs::create_symlink("/dev/null", path); }},
    {"TextFile", [](const std::string& path) { writeFile(path, "{\"music\": \"on\"}\n"); }},
    {"OtherProgramsDatabase", [](const std::string& path) { runSql(path, "CREATE TABLE notes(text TEXT)"); }},
};

class StorePaths : public StoreCommandLine, public ::testing::WithParamInterface<Place> {};

TEST_P(StorePaths, ARunRefusesThemAndAPrintFailsWithoutChangingAnything) {
  GetParam().make(file());
  // Taken after make(), so the thing at the path is itself part of what must stay the same.
  const auto before = snapshot();
  EXPECT_EQ(runSandbox(file()), 2);
  EXPECT_EQ(snapshot(), before);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--store", file(), "--print-store"}), 1);
  // A failed print leaves standard output empty, so a reader never takes half a result for JSON.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(NotStores, StorePaths, ::testing::ValuesIn(kNotStores),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(StoreCommandLine, ADamagedStoreOfOursIsMovedAsideAndTheRunGoesOn) {
  writeRealStore(file());
  // SQLite's header is 100 bytes long and opens with a 16-byte signature: cut to 60, the file
  // still looks like a database but cannot be read as one.
  fs::resize_file(file(), 60);
  ::testing::internal::CaptureStdout();
  // The print comes first because the run below moves the file away; a print only reports the
  // damage.
  EXPECT_EQ(run({"--store", file(), "--print-store"}), 1);
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_EQ(runSandbox(file()), 0);
  EXPECT_EQ(asideFiles().size(), 1u);
}

TEST_F(StoreCommandLine, PrintStoreReadsWithoutLeavingAnythingBehind) {
  writeRealStore(file(), 3);
  // The snapshot covers the whole folder, so a journal or lock index left beside the store would
  // show up too.
  const auto before = snapshot();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--store", file(), "--print-store"}), 0);
  const auto printed = nlohmann::json::parse(::testing::internal::GetCapturedStdout());
  EXPECT_EQ(printed.size(), 3u);
  // operator[] gives null for a missing key, so a lost entry fails the comparison.
  EXPECT_EQ(printed["level.0"], std::string(100, 'x'));
  EXPECT_EQ(snapshot(), before);

  // No file yet is no progress yet, and still nothing is created.
  ::testing::internal::CaptureStdout();
  // Neither the file nor its folder "missing" may appear.
  EXPECT_EQ(run({"--store", file("missing/progress.db"), "--print-store"}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "{}\n");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(StoreCommandLine, PrintStoreOfALockedStoreFailsAndChangesNothing) {
  writeRealStore(file(), 3);
  // Locked before the snapshot, so whatever the lock leaves in the folder is in both snapshots.
  ForeignLock lock(file());
  ASSERT_TRUE(lock.locked());
  const auto before = snapshot();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--store", file(), "--print-store"}), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(StoreCommandLine, InvalidUtf8InTheStoreStillPrintsAndDumps) {
  writeRealStore(file(), 1);
  // The casts store the bytes unchecked: "so" with a stray FF as the key, and "o" with C3, a lead
  // byte whose second byte is absent, as the value. Each bad byte must come out as U+FFFD, which
  // is EF BF BD in UTF-8. By default nlohmann's writer throws on such text.
  runSql(file(), "INSERT INTO settings VALUES(CAST(X'736FFF' AS TEXT), 1, NULL, CAST(X'6FC3' AS TEXT))");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--store", file(), "--print-store"}), 0);
  const auto printed = nlohmann::json::parse(::testing::internal::GetCapturedStdout());
  EXPECT_EQ(printed["so\xEF\xBF\xBD"], "o\xEF\xBF\xBD");

  ::testing::internal::CaptureStdout();
  // The dump goes to standard output, and parse() accepts nothing but one JSON value there, so any
  // other output would fail the test.
  EXPECT_EQ(run({"--headless", "--scene", "sandbox", "--frames", "2", "--store", file(), "--dump", "-"}), 0);
  const auto dumped = nlohmann::json::parse(::testing::internal::GetCapturedStdout());
  EXPECT_EQ(dumped["store"]["so\xEF\xBF\xBD"], "o\xEF\xBF\xBD");
}

TEST_F(StoreCommandLine, ARunWhoseProgressCannotBeSavedExitsWithOne) {
  // The menu saves as it opens; with the store locked that save fails, and
  // so does the last try at exit.
  writeRealStore(file(), 3);
  {
    ForeignLock lock(file());
    ASSERT_TRUE(lock.locked());
    EXPECT_EQ(runSandbox(file(), "menu"), 1);
  }
  EXPECT_TRUE(mentions(problems.back(), "could not be saved"));
  // The same command without the lock succeeds, which ties the exit code above to the lock alone.
  EXPECT_EQ(runSandbox(file(), "menu"), 0);
  // getInt() reads a missing key as 0, so a 1 here shows that the second run's store really holds
  // the entry.
  EXPECT_EQ(SettingsStore(file()).getInt("level1"), 1);
}

}  // namespace
}  // namespace bb::test
