#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/KilledChild.h"

namespace bb {
namespace {

constexpr int kKills = 40;
constexpr int kBatchKeys = 16;
constexpr int kMaxDelayUs = 25000;
// Each round lets the writer finish up to this many saves before the random
// delay, so the kills land among real saves however slow the disk.
constexpr int kMaxSavesBeforeDelay = 3;
// Long enough that one save spans several pages of the file.
const std::string kPadding(3000, '#');

std::string batchKey(int index) { return "batch." + std::to_string(index); }
std::string label(int generation) { return "gen-" + std::to_string(generation) + kPadding; }

// The child: saves generation after generation, each one a batch of keys
// that must all agree, and reports each generation once save() returned.
[[noreturn]] void runWriter(const std::string& path, StoreJournal journal, int reportFd) {
  SettingsStore store(path, StoreOrigin::Named, {journal, {}});
  for (int32_t generation = store.getInt("gen") + 1;; ++generation) {
    for (int i = 0; i < kBatchKeys; ++i) {
      store.setInt(batchKey(i), generation);
    }
    store.setInt("gen", generation);
    store.setString("label", label(generation));
    // Deletes must be just as atomic as writes.
    if (generation % 2 == 1) {
      store.setInt("odd", generation);
    } else {
      store.deleteKey("odd");
    }
    if (!store.save() || write(reportFd, &generation, sizeof generation) != sizeof generation) {
      _exit(1);
    }
  }
}

// Both ways of holding a save in progress: the log beside the file, and the
// one file that a browser's storage copies out.
struct StoreCrash : test::StoreTest, ::testing::WithParamInterface<StoreJournal> {};

TEST_P(StoreCrash, KilledWriterLeavesTheOldOrTheNewSave) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);
  std::uniform_int_distribution<int> savesFirst(0, kMaxSavesBeforeDelay);
  int32_t stored = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    test::KilledChild writer([&](int reportFd) { runWriter(file(), GetParam(), reportFd); });
    ASSERT_TRUE(writer.started());
    const int32_t awaited = writer.awaitReports(savesFirst(random), stored);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_TRUE(writer.kill()) << "writer stopped on its own at kill " << kill;
    // The highest generation the writer reported as saved.
    const int32_t saved = writer.lastReported(awaited);

    SettingsStore store(file());
    // A kill before the very first save leaves the empty file SQLite
    // creates at open, which is noted; anything else is a fault.
    if (saved == 0 && problems.size() == 1 && test::mentions(problems[0], "is empty")) {
      problems.clear();
    }
    ASSERT_TRUE(problems.empty()) << "kill " << kill << ": " << problems.front();
    ASSERT_TRUE(asideFiles().empty()) << "kill " << kill;
    const int32_t generation = store.getInt("gen");
    // A save that returned is on disk; the one in flight may or may not be.
    ASSERT_TRUE(generation == saved || generation == saved + 1)
        << "kill " << kill << ": found " << generation << ", last saved " << saved;
    if (generation == 0) {
      ASSERT_TRUE(store.entries().empty()) << "kill " << kill;
      continue;
    }
    for (int i = 0; i < kBatchKeys; ++i) {
      ASSERT_EQ(store.getInt(batchKey(i)), generation) << "kill " << kill << ", key " << i;
    }
    ASSERT_EQ(store.getString("label"), label(generation)) << "kill " << kill;
    ASSERT_EQ(store.hasKey("odd"), generation % 2 == 1) << "kill " << kill;
    ASSERT_EQ(store.entries().size(), static_cast<size_t>(kBatchKeys + 2 + generation % 2)) << "kill " << kill;
    stored = generation;
  }
  // Guards the test itself: the kills must have landed among real saves.
  EXPECT_GT(stored, kKills);
}

INSTANTIATE_TEST_SUITE_P(Journals, StoreCrash, ::testing::Values(StoreJournal::Log, StoreJournal::OneFile),
                         [](const auto& journal) { return journal.param == StoreJournal::Log ? "Log" : "OneFile"; });

}  // namespace
}  // namespace bb
