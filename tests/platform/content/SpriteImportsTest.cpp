/*
 * Checks how import settings in art/sprites.json reach the sprites of the content's library. A
 * test hands JSON text to apply, which writes the file, runs the import over the library and
 * returns the problems it collected; the test then looks sprites up again to see what changed. The
 * parameterised suite takes the same path with malformed files, and expects a single message and a
 * ball that kept its old scale.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/content/SpriteImports.h"
#include "platform/render/SpriteLibrary.h"

namespace bb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SpriteImports : public ContentTest {
 protected:
  SpriteLibrary& sprites() { return content().assets().sprites(); }
  std::vector<std::string> apply(const std::string& json) {
    write("art/sprites.json", json);
    Problems problems;
    applySpriteImports(root, sprites(), problems);
    return problems.take();
  }
};

TEST_F(SpriteImports, ApplyOverEachSpritesOwnSettings) {
  // Adds a sprite of known size in code: at 100 pixels per unit its 100 by 100 pixels make a world
  // size of exactly 1 by 1.
  sprites().add(std::make_unique<Sprite>("panel", "unused.png", 100, 100));
  ASSERT_THAT(apply(R"({
    "panel": {"pixelsPerUnit": 100, "border": [20, 10, 20, 30]},
    "bricks/red": {"pivot": [0, 1]}
  })"),
              IsEmpty());
  const Sprite* red = sprites().find("bricks/red");
  EXPECT_EQ(red->pivot(), (Vec2{0, 1}));
  // The entry for this sprite sets only a pivot, so the scale stays at 64 pixels per unit and a
  // width of 154 pixels gives 2.40625 units.
  EXPECT_FLOAT_EQ(red->worldSize().x, 154.f / 64);
  const Sprite* panel = sprites().find("panel");
  EXPECT_EQ(panel->border(), (SpriteBorder{20, 10, 20, 30}));
  EXPECT_EQ(panel->worldSize(), (Vec2{1, 1}));
  EXPECT_EQ(panel->pivot(), (Vec2{0.5f, 0.5f}));
}

TEST_F(SpriteImports, AnUnknownNameSkipsOnlyItself) {
  // The ball's entry comes after the unknown name, so its new scale shows that the import carried
  // on past the problem.
  EXPECT_THAT(apply(R"({"ghost": {"pixelsPerUnit": 10}, "ball": {"pixelsPerUnit": 32}})"),
              ElementsAre("art/sprites.json: /ghost: no such sprite in the art folder"));
  EXPECT_EQ(sprites().find("ball")->pixelsPerUnit(), 32);
}

struct BadImports {
  const char* json;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the JSON for a parameter instead of
// the struct's raw bytes.
void PrintTo(const BadImports& c, std::ostream* os) { *os << c.json; }

class SpriteImportProblems : public SpriteImports, public ::testing::WithParamInterface<BadImports> {};

TEST_P(SpriteImportProblems, AreReportedWithFileAndPathAndApplyNothing) {
  EXPECT_THAT(apply(GetParam().json), ElementsAre(GetParam().message));
  // The first two cases give the ball a valid scale of 10 next to a mistake elsewhere, so a value
  // still at 64 means one mistake holds back the good settings too.
  EXPECT_EQ(sprites().find("ball")->pixelsPerUnit(), 64) << "nothing half-applied to the ball";
}

// Paths in the messages escape a slash inside a sprite name as ~1, so "ui/panel" appears as
// /ui~1panel. The unclosed case is 30 characters long and lacks its last brace, hence column 30.
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteImportProblems,
    ::testing::Values(
        BadImports{R"({"ball": {"pixelsPerUnit": 10, "pivot": [0.5]}})",
                   "art/sprites.json: /ball/pivot: expected [x, y], got an array of 1"},
        BadImports{R"({"ball": {"pixelsPerUnit": 10}, "ui/panel": {"border": "wide"}})",
                   "art/sprites.json: /ui~1panel/border: expected an array, got \"wide\""},
        BadImports{R"({"ball": {"border": [1, 2, 3]}})",
                   "art/sprites.json: /ball/border: expected [left, bottom, right, top], got an array of 3"},
        BadImports{R"({"ball": {"pixelsPerUnit": -3}})",
                   "art/sprites.json: /ball/pixelsPerUnit: pixelsPerUnit must be positive, got -3"},
        BadImports{
            R"({"ball": {"pixelPerUnit": 10}})",
            "art/sprites.json: /ball/pixelPerUnit: unknown key \"pixelPerUnit\" (did you mean \"pixelsPerUnit\"?)"},
        BadImports{R"({"ball": {"pixelsPerUnit": 10})",
                   "art/sprites.json: line 1, column 30: syntax error while parsing object - unexpected end of input; "
                   "expected '}'"},
        BadImports{R"(["ball"])", "art/sprites.json: /: expected an object of sprite names, got an array of 1"}));

}  // namespace
}  // namespace bb::test
