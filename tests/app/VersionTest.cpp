/*
 * Checks that the version the build sets reaches both the command line and the menu scene. The
 * first test captures what gameMain prints; the second parses the built menu.json, gathers its
 * texts with collectTexts and counts those showing the version.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/GameMain.h"
#include "app/Version.h"

namespace bb {
namespace {

// Every Text field of a scene file, wherever it sits.
void collectTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
  if (node.is_object()) {
    if (node.contains("type") && node["type"] == "Text" && node.contains("fields")) {
      // A Text without a "text" field adds an empty string instead of throwing.
      texts.push_back(node["fields"].value("text", ""));
    }
    // Goes on into a Text node's own members too, so nested ones are found at any depth.
    for (const auto& [key, value] : node.items()) collectTexts(value, texts);
  } else if (node.is_array()) {
    for (const auto& value : node) collectTexts(value, texts);
  }
}

TEST(Version, TheProgramPrintsTheBuildsVersion) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(gameMain({"--version"}), 0);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("brickbreaker ") + kGameVersion + "\n");
}

TEST(Version, TheTitleAndAboutScreensShowTheSameVersion) {
  std::ifstream in(std::string(BB_BINARY_DIR) + "/content/scenes/menu.json");
  ASSERT_TRUE(in);
  std::vector<std::string> texts;
  collectTexts(nlohmann::json::parse(in), texts);
  int shown = 0;
  for (const std::string& text : texts) {
    // A placeholder left in any text means the build did not fill it in.
    EXPECT_EQ(text.find("@BB_VERSION@"), std::string::npos) << text;
    // The whole text must match, so a longer sentence that mentions the version is not counted.
    if (text == std::string("Version ") + kGameVersion) ++shown;
  }
  EXPECT_EQ(shown, 2);  // the title screen's corner and the About screen
}

}  // namespace
}  // namespace bb
