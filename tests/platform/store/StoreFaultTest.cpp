#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/FullDiskVfs.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

// Faults that pass: a full disk and a process out of file descriptors. The
// good store must stay where it is, and nothing may be lost once the fault
// clears. Each runs in a forked child, which may change its own limits, mount
// a small disk of its own or swap SQLite's file layer without touching the
// test runner. The full disk comes twice: a real one where the system lets a
// test mount it, and SQLite's view of one (failed writes) everywhere.
namespace bb {
namespace {

namespace fs = std::filesystem;
using test::FullDiskVfs;

constexpr int kRows = 50;
constexpr int kSkipped = 77;

// The rows of writeRealStore, plus `extra` integers.
std::vector<std::string> originalRows(const std::vector<std::pair<std::string, int32_t>>& extra = {}) {
  SettingsStore reference;
  for (int i = 0; i < kRows; ++i) {
    reference.setString("level." + std::to_string(i), std::string(100, 'x'));
  }
  for (const auto& [key, value] : extra) {
    reference.setInt(key, value);
  }
  return test::describe(reference);
}

using StoreFault = test::StoreTest;

// Each limit stops the store at another step: the file itself, its log,
// its lock index, or only the save.
TEST_F(StoreFault, RunningOutOfFileDescriptorsNeverSetsTheStoreAside) {
  test::writeRealStore(file(), kRows);
  bool sawRetrying = false;
  for (int spare = 0; spare <= 4; ++spare) {
    SCOPED_TRACE("spare descriptors: " + std::to_string(spare));
    // Exit 0: the progress was read and saved once the limit was lifted;
    // 2: nothing could be read, so nothing was written.
    const int code = test::runInChild([&] {
      rlimit normal{};
      getrlimit(RLIMIT_NOFILE, &normal);
      const int lowestFree = dup(0);
      close(lowestFree);
      rlimit tight = normal;
      tight.rlim_cur = static_cast<rlim_t>(lowestFree + spare);
      setrlimit(RLIMIT_NOFILE, &tight);
      SettingsStore store(file());
      const bool readAll = test::describe(store) == originalRows();
      EXPECT_TRUE(readAll || store.entries().empty());
      store.setInt("after", spare);
      store.save();
      setrlimit(RLIMIT_NOFILE, &normal);
      const bool saved = store.retryFailedSave();
      EXPECT_EQ(saved, readAll);
      if (!saved) _exit(::testing::Test::HasFailure() ? 1 : 2);
    });
    ASSERT_TRUE(code == 0 || code == 2) << "child exited with " << code;
    sawRetrying = sawRetrying || code == 0;
    {
      SettingsStore after(file());
      EXPECT_EQ(test::describe(after), code == 0 ? originalRows({{"after", spare}}) : originalRows());
    }
    test::runSql(file(), "DELETE FROM settings WHERE key = 'after'");
    EXPECT_TRUE(asideFiles().empty());
  }
  // Guards the test itself: some limit must have let the progress be read.
  EXPECT_TRUE(sawRetrying);
}

// A private mount namespace (inside a user namespace when not root) with a
// small tmpfs at `mountPoint`; false where the system allows neither.
bool mountSmallDisk(const std::string& mountPoint) {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    return false;
  }
  auto put = [](const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return static_cast<bool>(out.flush());
  };
  put("/proc/self/setgroups", "deny");
  if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
      !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) {
    return false;
  }
  // Private first, so the test disk never shows up outside this child.
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") == 0;
}

// Fills the disk until a write fails; the file is removed to free it.
void fillDisk(const std::string& filler) {
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const std::string block(4096, '#');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  close(fd);
}

// A disk that can be made full and freed again, set up inside the child.
struct FullDisk {
  const char* name;
  // False where this kind of disk cannot be had here.
  std::function<bool(const std::string& folder)> prepare;
  std::function<void(const std::string& folder)> fill;
  std::function<void(const std::string& folder)> free;
};

void PrintTo(const FullDisk& disk, std::ostream* out) { *out << disk.name; }

FullDiskVfs* injected = nullptr;  // the child's, for the length of its run

const FullDisk kFullDisks[] = {
    {"SmallTmpfs", mountSmallDisk, [](const std::string& folder) { fillDisk(folder + "/filler"); },
     [](const std::string& folder) { fs::remove(folder + "/filler"); }},
    {"InjectedIoErrors",
     [](const std::string&) {
       injected = new FullDiskVfs;  // the child exits without freeing it
       return true;
     },
     [](const std::string&) { injected->setFull(true); }, [](const std::string&) { injected->setFull(false); }},
};

class StoreFullDisk : public test::StoreTest, public ::testing::WithParamInterface<FullDisk> {};

TEST_P(StoreFullDisk, NeverSetsTheStoreAsideAndLosesNothing) {
  const FullDisk& disk = GetParam();
  const std::string folder = (dir() / "disk").string();
  fs::create_directory(folder);
  const std::string path = folder + "/progress.db";
  const int code = test::runInChild([&] {
    if (!disk.prepare(folder)) _exit(kSkipped);
    test::writeRealStore(path, kRows);

    // Full before the start: SQLite cannot map its lock index, yet the
    // progress is read, and the save waits for the space.
    disk.fill(folder);
    {
      SettingsStore store(path);
      EXPECT_EQ(test::describe(store), originalRows());
      store.setInt("during", 1);
      EXPECT_FALSE(store.save());
      disk.free(folder);
      EXPECT_TRUE(store.save());
    }
    // Full in the middle of a session: the save fails, then goes through.
    {
      SettingsStore store(path);
      disk.fill(folder);
      store.setInt("later", 2);
      EXPECT_FALSE(store.save());
      disk.free(folder);
      EXPECT_TRUE(store.retryFailedSave());
    }
    EXPECT_EQ(test::describe(SettingsStore(path)), originalRows({{"during", 1}, {"later", 2}}));
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
  });
  if (code == kSkipped) {
    GTEST_SKIP() << "this system allows no private tmpfs mount";
  }
  EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(Disks, StoreFullDisk, ::testing::ValuesIn(kFullDisks),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace bb
