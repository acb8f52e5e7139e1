#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/store/SettingsStore.h"
#include "progress/CompletionRecord.h"
#include "progress/StoreListing.h"
#include "support/KilledChild.h"
#include "support/ScratchFolder.h"

namespace bb {
namespace {

constexpr int kQuickKills = 30;
constexpr int kSlowKills = 500;
constexpr int kMaxDelayUs = 20000;
// Each round lets the player finish up to this many completions before the
// random delay, so the kills land among real saves however slow the disk.
constexpr int kMaxCompletionsBeforeDelay = 3;

// The i-th completion of an endless, repeatable stretch of play. Each level is
// played twice, so every other completion unlocks a level for the first time
// and the repeats meet existing keys; scores and lives reach every rating.
CompletedRun runAt(int i) { return {.level = i / 2 + 1, .score = (i * 7919) % 2100, .lives = i % 6, .target = 1500}; }

// Every completion adds exactly one finish, so the sum tells how many
// completions a store holds.
int completionsIn(const SettingsStore& store) {
  int total = 0;
  for (const SettingsStore::Entry& entry : store.entries()) {
    if (entry.key.ends_with("finishtimes")) {
      total += entry.intValue;
    }
  }
  return total;
}

// The child: completes levels until killed, reporting each completion once
// its bookkeeping returned.
[[noreturn]] void runPlayer(const std::string& path, int reportFd) {
  SettingsStore store(path);
  for (int done = completionsIn(store);;) {
    recordCompletion(store, runAt(done));
    ++done;
    if (write(reportFd, &done, sizeof done) != sizeof done) {
      _exit(1);
    }
  }
}

class CompletionCrash : public ::testing::Test {
 protected:
  std::string file() const { return _scratch.path("progress.db"); }

  // A save in the middle of the bookkeeping would leave, say, the next level
  // unlocked without the finish counted; the replay below would not match it.
  void killRepeatedly(int kills) {
    std::mt19937 random(4127);
    std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);
    std::uniform_int_distribution<int> completionsFirst(0, kMaxCompletionsBeforeDelay);
    int reported = 0;
    SettingsStore replay;
    int replayed = 0;
    for (int kill = 0; kill < kills; ++kill) {
      test::KilledChild player([&](int reportFd) { runPlayer(file(), reportFd); });
      ASSERT_TRUE(player.started());
      reported = player.awaitReports(completionsFirst(random), reported);
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
      ASSERT_TRUE(player.kill()) << "the player stopped on its own at kill " << kill;
      reported = player.lastReported(reported);

      const SettingsStore stored(file());
      const int done = completionsIn(stored);
      // A completion that returned is on disk; the one in flight may be too.
      ASSERT_TRUE(done == reported || done == reported + 1)
          << "kill " << kill << ": found " << done << ", last reported " << reported;
      // Progress only grows, so the replay only ever needs the new completions.
      for (; replayed < done; ++replayed) {
        recordCompletion(replay, runAt(replayed));
      }
      ASSERT_EQ(test::listing(stored), test::listing(replay)) << "kill " << kill << " after " << done;
      reported = done;
    }
    // Guards the test itself: the kills must have landed among real saves.
    EXPECT_GT(reported, kills);
    RecordProperty("completions", reported);
  }

 private:
  test::ScratchFolder _scratch{"completion-crash"};
};

TEST_F(CompletionCrash, AKilledGameKeepsWholeCompletionsOnly) { killRepeatedly(kQuickKills); }

// The same at scale, for the slow run.
TEST_F(CompletionCrash, DISABLED_FiveHundredKillsKeepWholeCompletionsOnly) { killRepeatedly(kSlowKills); }

}  // namespace
}  // namespace bb
