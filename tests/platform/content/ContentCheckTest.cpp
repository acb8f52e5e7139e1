/*
 * Runs the check of a whole content folder and compares the problems it returns. The fixture first
 * writes a small folder in which every file is valid; each test then adds a build list, or leaves
 * it out, and may overwrite or add files before calling the check. The check is given only the
 * folder's path, so everything it needs, from layer names to art, has to be on disk by then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "TestBehaviours.h"
#include "platform/content/ContentCheck.h"

namespace bb::test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A whole PNG file of that size as far as the check reads one: its chunks,
// their checksums and its end (the pixel data is never decoded).
std::string pngFile(uint8_t width, uint8_t height) {
  // Lays out one PNG chunk: the length, the type, the data and a checksum. The length counts the
  // data alone, while the checksum covers the type as well, so the two are taken from different
  // strings.
  auto chunk = [](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : body) {
      crc ^= byte;
      // The usual PNG CRC-32, worked out bit by bit without a table: it starts from all ones,
      // shifts right with the reflected polynomial, and is inverted at the end.
      for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    // PNG numbers are stored with the high byte first, whatever the byte order of the machine.
    auto be32 = [](uint32_t v) {
      return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                         static_cast<char>(v)};
    };
    return be32(static_cast<uint32_t>(data.size())) + body + be32(crc);
  };
  // Width and height take four bytes each, and only the last is filled, so a side can be at most
  // 255; 45 becomes 0, 0, 0, 45. Then come 8 bits per channel and colour type 6, which is RGBA.
  const std::string header{0, 0, 0, static_cast<char>(width), 0, 0, 0, static_cast<char>(height), 8, 6, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", "x") + chunk("IEND", "");
}

class ContentCheck : public ContentTest {
 protected:
  // A valid baseline. Since a later write to the same path replaces the text, a test can break one
  // file and know that the rest adds no problems.
  ContentCheck() {
    registerTestBehaviours();
    write("art/ball.png", pngFile(45, 45));
    write("physics.json", R"({"layers": ["Ball", "Brick"], "ignore": [["Ball", "Ball"]]})");
    write("templates/ball.json", R"({"tag": "Ball", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "ball"}},
        {"type": "CircleCollider2D", "fields": {"layer": "Ball"}}]})");
    write("templates/green brick.json", R"({"tag": "Green Block", "components": [{"type": "Brick"}]})");
    write("scenes/splash.json", R"({"objects": [{"name": "Splash", "components": [{"type": "Probe"}]}]})");
    write("scenes/scaffold.json", R"({"objects": [{"name": "HUD", "components": [{"type": "GameHUD"}]}]})");
    write("scenes/level1.json", R"({"include": ["scenes/scaffold.json"], "level": "levels/level1.json"})");
    write("levels/level1.json", R"({"legend": {"G": "green brick"}, "grid": ["G G"]})");
  }
  // Takes the entries without the enclosing brackets, separated by commas.
  void writeBuildList(const std::string& scenes) { write("build.json", "{\"scenes\": [" + scenes + "]}"); }
};

TEST_F(ContentCheck, GoodContentHasNoProblems) {
  writeBuildList(R"({"name": "splash", "file": "scenes/splash.json"},
                    {"name": "level1", "file": "scenes/level1.json"})");
  EXPECT_THAT(checkAllContent(root), IsEmpty());
}

TEST_F(ContentCheck, FindsMistakesInEveryKindOfFile) {
  // Entry 2 names a scene file that is never written, and entry 3 repeats the name of entry 0;
  // those positions are the numbers in the expected paths.
  writeBuildList(R"({"name": "splash", "file": "scenes/splash.json"},
                    {"name": "level1", "file": "scenes/level1.json"},
                    {"name": "level2", "file": "scenes/level2.json"},
                    {"name": "splash", "file": "scenes/splash.json"})");
  // Reached through the build list: a level with a bad code.
  write("levels/level1.json", R"({"legend": {"G": "green brick"}, "grid": ["G Z"]})");
  // Not in the build list: read on their own.
  write("scenes/spare.json", R"({"objects": [{"name": "A", "tag": "Nope"}]})");
  // The brick is centred at y = -6 and reaches half a unit further down, hence -6.5 in the
  // message, under the limit of -5.
  write("levels/level9.json", R"({"legend": {"G": "green brick"}, "origin": [0, -6], "grid": ["G"]})");
  write("templates/cracked.json", R"({"components": [{"type": "Probe", "fields": {"lives": "many"}}]})");
  // Layer names come from physics.json, which lists only "Ball" and "Brick", so "Wall" is unknown
  // and "Ball" is offered as the nearest.
  write("templates/bad layer.json", R"({"components": [{"type": "BoxCollider2D", "fields": {"layer": "Wall"}}]})");

  // The comparison ignores order but not number: an extra, missing or repeated problem fails it.
  EXPECT_THAT(
      checkAllContent(root),
      UnorderedElementsAre("build.json: /scenes/3/name: the scene \"splash\" is listed twice",
                           "build.json: /scenes/2/file: no scene file \"scenes/level2.json\"",
                           "levels/level1.json: /grid/0: unknown brick code \"Z\" at row 0, column 1",
                           "scenes/spare.json: /objects/0/tag: unknown tag \"Nope\"",
                           "levels/level9.json: /grid/0: the brick at row 0, column 0 reaches y = -6.5, below y = -5",
                           "templates/cracked.json: /components/0/fields/lives: expected a whole number, got \"many\"",
                           "templates/bad layer.json: /components/0/fields/layer: unknown collision layer \"Wall\" "
                           "(did you mean \"Ball\"?)"));
}

// The fixture writes no build.json, and this test adds none. The other files are valid, so this is
// the only problem.
TEST_F(ContentCheck, MissingBuildListIsAProblem) {
  EXPECT_THAT(checkAllContent(root), UnorderedElementsAre("build.json: /: the file is missing or cannot be read"));
}

}  // namespace
}  // namespace bb::test
