/*
 * Checks the level tables that are read by level number: names, descriptions and gold score
 * targets. The current catalogue is checked for its size, its filled entries and a few known
 * values, and the legacy one is then compared with it level by level, sharing texts but not
 * targets.
 */
#include <gtest/gtest.h>

#include "progress/LevelCatalogue.h"
#include "progress/ProgressKeys.h"

namespace bb {
namespace {

// An empty entry has to be empty in all three tables at once; `which` only tells the catalogues
// apart in a failure message.
void expectEmptyEntry(const LevelCatalogue& catalogue, size_t index, const char* which) {
  EXPECT_TRUE(catalogue.levelNames[index].empty()) << which << " entry " << index;
  EXPECT_TRUE(catalogue.levelDescriptions[index].empty()) << which << " entry " << index;
  EXPECT_EQ(catalogue.levelGoldScoreLimits[index], 0) << which << " entry " << index;
}

TEST(LevelCatalogue, IsReadByLevelNumberWithAnEmptyEntryZero) {
  const LevelCatalogue& ours = levelCatalogue();
  // The sizes are asserted, not just expected, because the code below indexes the tables and a
  // short one would be read past its end.
  ASSERT_EQ(ours.levelNames.size(), 21u);
  ASSERT_EQ(ours.levelDescriptions.size(), 21u);
  ASSERT_EQ(ours.levelGoldScoreLimits.size(), 21u);
  expectEmptyEntry(ours, 0, "ours");
  for (int level = 1; level <= kLevelCount; ++level) {
    EXPECT_FALSE(ours.levelNames[level].empty()) << level;
    EXPECT_FALSE(ours.levelDescriptions[level].empty()) << level;
    EXPECT_GT(ours.levelGoldScoreLimits[level], 0) << level;
  }
  EXPECT_EQ(ours.levelNames[1], "Warmup round");
  EXPECT_EQ(ours.levelNames[20], "Bye again!");
  EXPECT_EQ(ours.levelGoldScoreLimits[9], 200);
  EXPECT_EQ(ours.levelGoldScoreLimits[14], 1550);
}

TEST(LevelCatalogue, DescriptionsHoldRealLineBreaks) {
  const LevelCatalogue& ours = levelCatalogue();
  EXPECT_EQ(ours.levelDescriptions[1],
            "Just a plain practise level to get you warmed up.\n\nMove along, nothing to see here.");
  EXPECT_TRUE(ours.levelDescriptions[15].ends_with("have fun!\n-Ilvo / Tessaloo Games"));
  for (int level = 1; level <= kLevelCount; ++level) {
    // The search is for a backslash followed by the letter n, which is what a line break escaped
    // twice would leave in the text.
    EXPECT_EQ(ours.levelDescriptions[level].find("\\n"), std::string_view::npos) << level;
  }
}

TEST(LevelCatalogue, TheLegacyCatalogueSharesTextsButKeepsItsOwnTargets) {
  const LevelCatalogue& ours = levelCatalogue();
  const LevelCatalogue& legacy = legacyLevelCatalogue();
  ASSERT_EQ(legacy.levelNames.size(), 31u);
  ASSERT_EQ(legacy.levelDescriptions.size(), 31u);
  ASSERT_EQ(legacy.levelGoldScoreLimits.size(), 31u);
  expectEmptyEntry(legacy, 0, "legacy");
  // The legacy tables have 31 entries, more than the levels in use, and the spare ones at the end
  // must be as empty as entry 0.
  for (size_t level = kLegacyLevelCount + 1; level < legacy.levelNames.size(); ++level) {
    expectEmptyEntry(legacy, level, "legacy");
  }

  // Level: current target, the first release's target.
  const int32_t targets[][2] = {
      {1500, 1800}, {1500, 1800}, {1500, 2200}, {650, 450},   {1000, 650},  {600, 800},  {1200, 1200}, {1800, 1800},
      {200, 200},   {2000, 2000}, {500, 700},   {1000, 1500}, {7500, 7000}, {1550, 800}, {1000, 1000},
  };
  // Levels count from 1 and the rows from 0, so level 4 reads row 3: 650 now and 450 in the legacy
  // catalogue. A higher kLegacyLevelCount needs a new row for each added level.
  for (int level = 1; level <= kLegacyLevelCount; ++level) {
    EXPECT_EQ(legacy.levelNames[level], ours.levelNames[level]) << level;
    EXPECT_EQ(legacy.levelDescriptions[level], ours.levelDescriptions[level]) << level;
    EXPECT_EQ(ours.levelGoldScoreLimits[level], targets[level - 1][0]) << level;
    EXPECT_EQ(legacy.levelGoldScoreLimits[level], targets[level - 1][1]) << level;
  }
}

}  // namespace
}  // namespace bb
