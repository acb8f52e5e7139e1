#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "app/GameOptions.h"

namespace bb {
namespace {

std::set<std::string> optionsIn(const std::string& text) {
  static const std::regex option("--[a-z][a-z-]*[a-z]");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

// The manual is written by hand; every option --help lists must be in it,
// and it must describe none the program does not have.
TEST(ManPage, DescribesExactlyTheOptionsOfHelp) {
  std::ifstream in(std::string(BB_SOURCE_DIR) + "/packaging/brickbreaker.6.in");
  ASSERT_TRUE(in);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // roff writes a hyphen as \- so it is not broken or turned into a dash.
  page = std::regex_replace(page, std::regex(R"(\\-)"), "-");

  const std::set<std::string> help = optionsIn(usageText());
  ASSERT_TRUE(help.contains("--headless"));
  EXPECT_EQ(optionsIn(page), help);
}

}  // namespace
}  // namespace bb
