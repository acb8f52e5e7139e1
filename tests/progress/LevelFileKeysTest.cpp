#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/store/SettingsStore.h"
#include "progress/CompletionRecord.h"
#include "progress/LevelFileKeys.h"

namespace bb {
namespace {

TEST(LevelFileKeys, NamesAreEscapedSoNoTwoFilesShareAKey) {
  struct Case {
    std::string name;
    std::string hiScoreKey;
  };
  const Case cases[] = {
      {"castle.json", "file:castle.json:hiscore"},
      {"two words.json", "file:two words.json:hiscore"},
      // The separator and the escape itself, then what could pass for one.
      {"a:b.json", "file:a%3Ab.json:hiscore"},
      {"a%3Ab.json", "file:a%253Ab.json:hiscore"},
      {"a:hiscore", "file:a%3Ahiscore:hiscore"},
      // Not printable ASCII: a control byte, UTF-8, a byte no text has.
      {"tab\there.json", "file:tab%09here.json:hiscore"},
      {"\xC3\xA9t\xC3\xA9.json", "file:%C3%A9t%C3%A9.json:hiscore"},
      {"\xFF.json", "file:%FF.json:hiscore"},
      {"", "file::hiscore"},
  };
  std::set<std::string> keys;
  for (const Case& c : cases) {
    EXPECT_EQ(fileHiScoreKey(c.name), c.hiScoreKey);
    keys.insert(fileHiScoreKey(c.name));
  }
  EXPECT_EQ(keys.size(), std::size(cases));
  EXPECT_EQ(fileFinishTimesKey("x.json"), "file:x.json:finishtimes");
  EXPECT_EQ(fileMedalKey("x.json", Medal::Silver), "file:x.json:silvermedal");
}

// A file named like a shipped level keeps to its own keys, unlocks nothing,
// and leaves the shipped level's results alone.
TEST(LevelFileKeys, ACompletionFromAFileTouchesNoLevelKey) {
  SettingsStore store;
  store.setInt(hiScoreKey(1), 900);
  CompletedRun run{.level = 1, .score = 2000, .lives = 5, .target = 1500, .levelFile = "level1"};
  const CompletionRecord record = recordCompletion(store, run);
  EXPECT_TRUE(record.newHiScore);
  EXPECT_FALSE(record.nextLevelUnlocked);
  EXPECT_EQ(fileHiScore(store, "level1"), 2000);
  EXPECT_EQ(fileMedalOf(store, "level1"), Medal::Gold);
  EXPECT_EQ(store.getInt(hiScoreKey(1)), 900);
  EXPECT_EQ(store.values().size(), 4u) << "the shipped hi-score, the file's count, hi-score and medal";

  run.score = 10;
  recordLegacyCompletion(store, run);
  EXPECT_EQ(store.getInt(fileFinishTimesKey("level1")), 2);
  EXPECT_EQ(fileHiScore(store, "level1"), 2000);
  EXPECT_FALSE(store.hasKey(levelKey(2)));
}

}  // namespace
}  // namespace bb
