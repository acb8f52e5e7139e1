/*
 * Checks reading a PNG's size from its header and loading a folder of images into a sprite
 * library. The tests write their own files into scratch folders and compare what the readers
 * return, while Problems takes over the log sink to show that a good folder loads without a
 * message.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/PngHeader.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/sdl/SdlImage.h"

namespace bb::test {
namespace {

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void writePng(const std::string& path, int w, int h) {
  PixelBuffer image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255)};
  ASSERT_TRUE(savePngImage(image, path));
}

// Collects logged problems for the length of a test.
struct Problems {
  std::vector<std::string> seen;
  // Declared after seen, so the list exists before the sink can write to it. The sink captures
  // this object's address, so the object must stay where it was built until the destructor puts
  // the old sink back.
  LogSink previous = setLogSink([this](std::string_view m) { seen.emplace_back(m); });
  ~Problems() { setLogSink(previous); }
  bool mention(const std::string& text) const {
    for (const auto& m : seen) {
      if (m.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST(PngHeader, ReadsTheSizeWithoutDecodingAndRejectsOtherFiles) {
  const std::string dir = scratchFolder("png-header");
  writePng(dir + "/wide.png", 154, 64);
  const auto size = readPngSize(dir + "/wide.png");
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 154);
  EXPECT_EQ(size->height, 64);

  writeFile(dir + "/text.png", "not an image at all, but long enough to have a header");
  writeFile(dir + "/short.png", std::string("\x89PNG\r\n\x1a\n", 8));
  // The explicit length keeps the embedded zero bytes: 8 of signature, 4 of chunk length, 4 of
  // type, then width 0 and height 16, 24 in all. A zero width must give no size.
  std::string zero("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x10", 24);
  writeFile(dir + "/zero.png", zero);
  for (const char* bad : {"/text.png", "/short.png", "/zero.png", "/missing.png"}) {
    EXPECT_FALSE(readPngSize(dir + bad).has_value()) << bad;
  }
}

// What art/sprites.json changes is the content layer's (SpriteImportsTest).
TEST(SpriteLibraryLoad, NamesByRelativePathWithDefaultSettings) {
  const std::string dir = scratchFolder("library");
  std::filesystem::create_directories(dir + "/bricks");
  writePng(dir + "/ball.png", 45, 45);
  writePng(dir + "/bricks/red.png", 154, 64);
  writePng(dir + "/panel.png", 100, 100);
  Problems problems;
  SpriteLibrary library;
  EXPECT_TRUE(library.loadFolder(dir));
  EXPECT_TRUE(problems.seen.empty());
  EXPECT_EQ(library.size(), 3u);

  const Sprite* red = library.find("bricks/red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(red->worldSize().x, 154.f / 64);
  // The subfolder is part of the name, so the bare file name finds nothing.
  EXPECT_EQ(library.find("red"), nullptr);
}

}  // namespace
}  // namespace bb::test
