/*
 * Checks the UTF-8 repair on its own with a table of byte strings, then through a store, where the
 * repaired text must be what is kept, saved and read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/store/ValidUtf8.h"

namespace bb {
namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
constexpr const char* kBad = "\xEF\xBF\xBD";

struct Utf8Case {
  const char* name;
  std::string in;
  std::string out;
};

// One replacement stands for each bad byte, not for each bad sequence: the cut-off E2 98 becomes
// two.
TEST(ValidUtf8, ReplacesEachByteOutsideAWellFormedSequence) {
  const Utf8Case cases[] = {
      {"ascii and NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"two to four bytes", "\xC3\xA9\xE2\x98\x85\xF0\x9F\x8E\xAE", "\xC3\xA9\xE2\x98\x85\xF0\x9F\x8E\xAE"},
      {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"stray continuation", "a\x80z", std::string("a") + kBad + "z"},
      {"cut off at the end", "on\xE2\x98", std::string("on") + kBad + kBad},
      {"overlong slash", "\xC0\xAF", std::string(kBad) + kBad},
      {"overlong three bytes", "\xE0\x80\xAF", std::string(kBad) + kBad + kBad},
      {"surrogate", "\xED\xA0\x80", std::string(kBad) + kBad + kBad},
      {"past U+10FFFF", "\xF4\x90\x80\x80", std::string(kBad) + kBad + kBad + kBad},
      {"never a lead byte", "\xFF\xF5", std::string(kBad) + kBad},
  };
  for (const Utf8Case& c : cases) {
    std::string text = c.in;
    // The result must be true exactly when the text was changed.
    EXPECT_EQ(replaceInvalidUtf8(text), c.in != c.out) << c.name;
    EXPECT_EQ(text, c.out) << c.name;
  }
}

using SettingsStoreUtf8 = test::StoreTest;

TEST_F(SettingsStoreUtf8, InvalidTextIsStoredRepairedWithAMessage) {
  {
    SettingsStore store(file());
    // E1 opens a three-byte sequence, but the text ends there.
    store.setString("name", "Ad\xE1");
    EXPECT_EQ(store.getString("name"), std::string("Ad") + kBad);
    ASSERT_TRUE(store.save());
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(test::mentions(problems[0], "'name'"));
  EXPECT_EQ(SettingsStore(file()).getString("name"), std::string("Ad") + kBad);
  // Still one message: the file already holds the repaired text, so reading it reports nothing.
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace bb
