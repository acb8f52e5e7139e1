#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/FontFiles.h"

namespace bb {
namespace {

TEST(FontFiles, FindsEachFaceTheGameDrawsWithByName) {
  const FontFinder fonts;
  const FontFile sans = fonts.find("DejaVu Sans", false);
  const FontFile bold = fonts.find("DejaVu Sans", true);
  const FontFile mono = fonts.find("dejavu sans mono", false);  // names match whatever their case
  for (const FontFile* font : {&sans, &bold, &mono}) {
    ASSERT_TRUE(font->error.empty()) << font->error;
    EXPECT_TRUE(std::filesystem::is_regular_file(font->path)) << font->path;
  }
  // The upright, normal-width faces, not the condensed, light or oblique ones.
  EXPECT_EQ(std::filesystem::path(sans.path).filename(), "DejaVuSans.ttf");
  EXPECT_EQ(std::filesystem::path(bold.path).filename(), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(std::filesystem::path(mono.path).filename(), "DejaVuSansMono.ttf");
}

TEST(FontFiles, AFamilyNotInstalledIsNamedNotReplaced) {
  struct Case {
    const char* family;
    bool bold;
    const char* named;
  };
  // Fontconfig would hand back a fallback for each (for the part of a name,
  // the whole family it belongs to).
  for (const Case& c : {Case{"No Such Family Anywhere", false, "\"No Such Family Anywhere\""},
                        Case{"No Such Family Anywhere", true, "\"No Such Family Anywhere Bold\""},
                        Case{"DejaVu", false, "\"DejaVu\""}}) {
    const FontFile font = FontFinder().find(c.family, c.bold);
    EXPECT_TRUE(font.path.empty()) << c.family << ": " << font.path;
    EXPECT_NE(font.error.find(c.named), std::string::npos) << font.error;
    EXPECT_NE(font.error.find("fonts-dejavu-core"), std::string::npos) << font.error;
  }
}

}  // namespace
}  // namespace bb
