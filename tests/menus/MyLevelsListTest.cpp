/*
 * Pins down two text helpers for the levels list: one cuts a long text, the other turns a problem
 * report into one short line.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/MyLevelsList.h"

namespace bb {
namespace {

// The mark counts towards the limit: castles at 6 keeps three characters plus three dots.
TEST(MyLevelsList, LongTextsAreCutBetweenCharactersWithAMark) {
  struct Case {
    std::string text;
    size_t characters;
    std::string shown;
  };
  const Case cases[] = {
      {"castle", 6, "castle"},
      {"castles", 6, "cas..."},
      {"", 4, ""},
      // Two-byte characters count once and are never split.
      {"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9", 9, "\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9"},
      {"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9", 6, "\xC3\xA9t\xC3\xA9..."},
  };
  for (const Case& c : cases) EXPECT_EQ(shortened(c.text, c.characters), c.shown) << c.text;
}

TEST(MyLevelsList, AProblemLosesTheFilesPathAndCountsTheRest) {
  const std::string path = "/home/me/levels/a.json";
  EXPECT_EQ(problemForPlayer(path + ": /grid/0: unknown brick code", path), "/grid/0: unknown brick code");
  EXPECT_EQ(problemForPlayer(path + ": /grid/0: one\n" + path + ": /grid/1: two\nthree", path),
            "/grid/0: one (and 2 more)");
  // The dots and the count take 16 characters, so the whole line comes to exactly kMaxProblem.
  const std::string shown = problemForPlayer(path + ": " + std::string(200, 'x') + "\nmore", path);
  EXPECT_EQ(shown, std::string(kMaxProblem - 16, 'x') + "... (and 1 more)");
}

}  // namespace
}  // namespace bb
