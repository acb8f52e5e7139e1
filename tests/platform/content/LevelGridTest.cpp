/*
 * Follows a level's text grid from JSON to placed bricks. The first group of tests calls the
 * reader and the expander directly through expand(), with a fixed brick size in place of real
 * templates, and checks positions, changes, messages and the limits on overlap reports. The
 * LevelScene tests then build whole scenes from files, to show that the bricks join the included
 * scaffold with the right templates, tags and field values. Default placement runs through all of
 * it: cells of 2.4 by 1, centred on x = 0, with the top row at y = 7.5.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "TestBehaviours.h"
#include "levels/LevelGrid.h"
#include "platform/content/JsonReader.h"
#include "platform/physics/Rigidbody2D.h"

namespace bb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Levels read straight from text, with every template a 2.4 x 1 brick.
struct Expanded {
  std::vector<ObjectDef> bricks;
  std::vector<std::string> problems;
};

// Problems from reading and from expanding land in one list, in that order. The text must be valid
// JSON because the parse result is dereferenced unchecked; mistakes in the level's content are
// fine and come back in the result.
Expanded expand(const std::string& text, std::optional<Vec2> size = Vec2{2.4f, 1.f}) {
  registerTestBehaviours();
  Problems problems;
  std::optional<Value> v = parseJson(text, "levels/level1.json", problems);
  DefReader reader(problems);
  LevelDef level = readLevel(*v, {}, reader, problems);
  Expanded out;
  // The function passed in stands for the template lookup. Every name has the same size except
  // "nothing", which has none and so plays the unknown template.
  out.bricks = expandLevel(
      level, [size](const std::string& name) { return name == "nothing" ? std::nullopt : size; }, problems);
  out.problems = problems.take();
  return out;
}

TEST(LevelGrid, CellsArePlacedCentredFromTheTopRow) {
  const Expanded e = expand(R"({
    "legend": {"G": "green brick", "R": {"template": "red brick", "tag": "Red Block"}},
    "grid": ["G R G",
             "R . G"]})");
  ASSERT_THAT(e.problems, IsEmpty());
  ASSERT_EQ(e.bricks.size(), 5u);
  // With three columns the middle one is at x = 0 and its neighbours are 2.4 to each side; row 1
  // lies one cell lower, at 6.5. The "." makes no brick but keeps its column, so the last G of row
  // 1 stays at x = 2.4 and is brick 4, not 5.
  const Vec3 expected[] = {{-2.4f, 7.5f, 0}, {0, 7.5f, 0}, {2.4f, 7.5f, 0}, {-2.4f, 6.5f, 0}, {2.4f, 6.5f, 0}};
  const char* templates[] = {"green brick", "red brick", "green brick", "red brick", "green brick"};
  for (size_t i = 0; i < e.bricks.size(); ++i) {
    EXPECT_EQ(*e.bricks[i].position, expected[i]) << i;
    EXPECT_EQ(e.bricks[i].templateName, templates[i]) << i;
  }
  EXPECT_EQ(e.bricks[1].tag, "Red Block");
  // A legend entry without a tag leaves the field unset instead of empty, so the template's own
  // tag can apply later.
  EXPECT_FALSE(e.bricks[0].tag);
}

TEST(LevelGrid, OriginAndCellSizeMoveTheGrid) {
  const Expanded e = expand(R"({"legend": {"G": "g"}, "origin": [1, 5], "cell": [3, 1.5], "grid": ["G G", "G G"]})");
  ASSERT_THAT(e.problems, IsEmpty());
  EXPECT_EQ(*e.bricks[0].position, (Vec3{-0.5f, 5, 0}));
  EXPECT_EQ(*e.bricks[3].position, (Vec3{2.5f, 3.5f, 0}));
}

// A change that gives only a column applies to every row: column 2 reaches bricks 2 and 5. Without
// a "component" the fields go to Brick, and fields from a legend entry arrive as overrides in the
// same way.
TEST(LevelGrid, ChangesPickBricksByRowAndColumn) {
  const Expanded e = expand(R"({
    "legend": {"X": {"template": "g", "fields": {"explodes": true}}, "G": "g"},
    "grid": ["G G G", "X G G"],
    "bricks": [{"row": 0, "column": 1, "fields": {"movesHorizontally": true}},
               {"column": 2, "component": "Other", "fields": {"speed": 2}}]})");
  ASSERT_THAT(e.problems, IsEmpty());
  // Flattens a brick's overrides to "Component.field" in the order they would be applied, so a
  // wrong target or an extra change shows up in the comparison.
  auto overrides = [&](size_t i) {
    std::vector<std::string> list;
    for (const OverrideDef& o : e.bricks[i].overrides) {
      for (const auto& [key, value] : o.fields.members()) list.push_back(o.component + "." + key);
    }
    return list;
  };
  EXPECT_THAT(overrides(0), IsEmpty());
  EXPECT_THAT(overrides(1), ElementsAre("Brick.movesHorizontally"));
  EXPECT_THAT(overrides(2), ElementsAre("Other.speed"));
  EXPECT_THAT(overrides(3), ElementsAre("Brick.explodes"));
  EXPECT_THAT(overrides(5), ElementsAre("Other.speed"));
}

// The limits are tested against the brick's edges, not its centre. An origin at y = 9.2 plus half
// the height of 1 reaches 9.7, over the wall at 9.4; with the origin at -4, row 1 is centred at -5
// and reaches -5.5. Cells of 2 are too narrow for bricks 2.4 wide, so neighbours overlap by 0.4.
TEST(LevelGrid, Mistakes) {
  struct Case {
    const char* json;
    std::vector<std::string> problems;
  } cases[] = {
      {R"({"legend": {"G": "g"}, "grid": ["G Q G"]})",
       {"levels/level1.json: /grid/0: unknown brick code \"Q\" at row 0, column 1"}},
      {R"({"legend": {"G": "nothing"}, "grid": ["G"]})",
       {"levels/level1.json: /legend/G: unknown template \"nothing\" for the code \"G\""}},
      // 14 columns of 2.4 reach 16.8 on each side.
      {R"({"legend": {"G": "g"}, "grid": ["G . . . . . . . . . . . . G"]})",
       {"levels/level1.json: /grid/0: the brick at row 0, column 0 reaches x = -16.8, outside the walls at "
        "x = -16.6 and 16.6",
        "levels/level1.json: /grid/0: the brick at row 0, column 13 reaches x = 16.8, outside the walls at "
        "x = -16.6 and 16.6"}},
      {R"({"legend": {"G": "g"}, "origin": [0, 9.2], "grid": ["G"]})",
       {"levels/level1.json: /grid/0: the brick at row 0, column 0 reaches y = 9.7, above the top wall at y = 9.4"}},
      {R"({"legend": {"G": "g"}, "origin": [0, -4], "grid": ["G", "G"]})",
       {"levels/level1.json: /grid/1: the brick at row 1, column 0 reaches y = -5.5, below y = -5"}},
      {R"({"legend": {"G": "g"}, "cell": [2, 1], "grid": ["G G"]})",
       {"levels/level1.json: /grid/0: the brick at row 0, column 1 overlaps the brick at row 0, column 0"}},
      {R"({"legend": {"G": "g"}, "grid": ["G G", "G"]})",
       {"levels/level1.json: /grid/1: this row has 1 cells, the first has 2"}},
      {R"({"legend": {"G": "g"}, "grid": ["G ."], "bricks": [{"row": 0, "column": 1, "fields": {}}]})",
       {"levels/level1.json: /bricks/0: there is no brick at row 0, column 1"}},
      {R"({"legend": {"G": "g"}, "grid": ["G"], "bricks": [{"row": 0, "speed": 1}]})",
       {"levels/level1.json: /bricks/0/speed: unknown key \"speed\"",
        "levels/level1.json: /bricks/0: a brick change needs \"fields\" or \"overrides\""}},
      {R"({"legend": {".": "g"}, "grid": []})",
       {"levels/level1.json: /legend/.: \".\" cannot be a brick code (\".\" is an empty cell; codes have no spaces)"}},
  };
  // The lists are compared whole and in order, so one mistake must not set off further messages;
  // an unknown template, for example, is reported at its legend entry and not again for the cell
  // using it.
  for (const Case& c : cases) EXPECT_EQ(expand(c.json).problems, c.problems) << c.json;
}

// 154 / 64 is 2.40625, so each neighbour overlaps by 0.00625 of a unit. The check needs some
// tolerance, or every level with such sprites side by side would be refused.
TEST(LevelGrid, TouchingBricksDoNotOverlap) {
  // A sprite a hair wider than its cell (154 px at 64 px per unit) is fine.
  EXPECT_THAT(expand(R"({"legend": {"G": "g"}, "grid": ["G G G"]})", Vec2{154.f / 64.f, 1.f}).problems, IsEmpty());
}

// A thousand bricks packed closer than their size: every overlapping pair is
// reported once, and the check does not compare every brick with every other
// (a 2.4 x 1 brick on a 0.6 x 0.4 grid meets the bricks up to three columns
// and two rows away).
TEST(LevelGrid, AThousandOverlappingBricksAreRefused) {
  std::string grid;
  // 25 rows of 40 codes. The separators go before each item but the first, since JSON allows no
  // trailing comma.
  for (int row = 0; row < 25; ++row) {
    std::string codes;
    for (int column = 0; column < 40; ++column) codes += column ? " G" : "G";
    grid += std::string(row ? ", " : "") + "\"" + codes + "\"";
  }
  // The packed grid stays inside the walls: it spans about 12.9 to each side and goes down to
  // -2.6, so overlaps are the only problems to count.
  const Expanded e = expand(R"({"legend": {"G": "g"}, "cell": [0.6, 0.4], "grid": [)" + grid + "]}");
  EXPECT_EQ(e.bricks.size(), 1000u);
  // In a row of 40 there are 39 pairs one column apart, 38 two apart and 37 three apart. At four
  // columns the distance is 2.4, and the bricks only touch.
  const size_t inRows = 25 * (39 + 38 + 37);
  // 24 pairs of rows are one apart and 23 are two apart; at three rows the distance of 1.2 exceeds
  // the height. Each pair of rows has 40 overlaps straight down and 114 to either side, 268 in
  // all, which makes 12,596 here and 15,446 with those inside rows.
  const size_t acrossRows = (24 + 23) * (40 + 2 * (39 + 38 + 37));
  EXPECT_EQ(e.problems.size(), inRows + acrossRows);
  ASSERT_FALSE(e.problems.empty());
  EXPECT_EQ(e.problems.front(),
            "levels/level1.json: /grid/0: the brick at row 0, column 1 overlaps the brick at row 0, column 0");
  // Each pair is reported at the later brick and names the earlier one, in reading order, so the
  // list ends with the last brick and its left neighbour.
  EXPECT_EQ(e.problems.back(),
            "levels/level1.json: /grid/24: the brick at row 24, column 39 overlaps the brick at row 24, column 38");
}

// Stacked on one spot, every pair of bricks overlaps: the report stops at a
// bound instead of growing with the square of the bricks.
TEST(LevelGrid, StackedBricksStopTheOverlapReportAtItsBound) {
  // A thousand bricks all within a few hundredths of a unit make 1000 * 999 / 2 = 499,500
  // overlapping pairs, about five times the bound.
  const Expanded e = expand(R"({"legend": {"G": "g"}, "cell": [0.001, 0.001], "grid": [)" + [] {
    std::string rows;
    for (int row = 0; row < 20; ++row) {
      std::string codes;
      for (int column = 0; column < 50; ++column) codes += column ? " G" : "G";
      rows += std::string(row ? ", " : "") + "\"" + codes + "\"";
    }
    return rows;
  }() + "]}");
  EXPECT_EQ(e.bricks.size(), 1000u);
  // The 100,000 listed overlaps plus the closing line that says more were left out.
  ASSERT_EQ(e.problems.size(), 100'001u);
  // The first 447 bricks make 447 * 446 / 2 = 99,681 pairs, and the next one adds up to 447 more,
  // which passes the bound. That brick has index 447, and at 50 to a row it is in row 8.
  EXPECT_EQ(e.problems.back(),
            "levels/level1.json: /grid/8: more bricks overlap; only the first 100000 overlaps are listed");
}

class LevelScene : public ContentTest {
 protected:
  LevelScene() {
    registerTestBehaviours();
    write("templates/green brick.json", R"({"tag": "Green Block", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"size": [2.4, 1]}}, {"type": "Brick"}]})");
    write("templates/red brick.json", R"({"template": "green brick", "tag": "Red Block"})");
    // A legend shared by all levels: the tests below use G and R without defining them in the
    // level file.
    write("levels/legend.json", R"({"G": "green brick", "R": "red brick"})");
    write("scenes/scaffold.json", R"({"objects": [{"name": "HUD", "components": [{"type": "GameHUD"}]}]})");
    write("scenes/level1.json", R"({"include": ["scenes/scaffold.json"], "level": "levels/level1.json"})");
  }

  // Picks objects by their Brick component, which leaves out the scaffold's HUD. The order is the
  // scene's, so the indexes in the tests follow the grid row by row.
  std::vector<GameObject*> brickObjects() const {
    std::vector<GameObject*> list;
    for (const auto& object : scene->objects()) {
      if (object->getComponent<Brick>()) list.push_back(object.get());
    }
    return list;
  }
};

TEST_F(LevelScene, BricksJoinTheScaffoldWithTheirChanges) {
  // The level's own legend adds X to the shared codes and does not replace them, as G and R still
  // work. The row of dots makes no bricks but still counts, so the last row is row 2.
  write("levels/level1.json", R"({
    "legend": {"X": {"template": "green brick", "fields": {"explodes": true}}},
    "grid": ["G R X", ". . .", "R G G"],  // the slider's lane clear of what would turn it
    "bricks": [{"row": 2, "column": 0, "fields": {"movesHorizontally": true, "horizontalSpeed": 2},
                "overrides": [{"component": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "gravityScale": 0}}]}],
    "overrides": [{"object": "HUD", "component": "GameHUD", "fields": {"powerupsHardLimit": 6, "touchControls": false}}]
  })");
  ASSERT_THAT(build("scenes/level1.json"), IsEmpty());
  // Indexes 0 to 2 are G, R and X of row 0; 3 to 5 are R, G and G of row 2. Brick 3 is thus the
  // one changed by row 2, column 0.
  const std::vector<GameObject*> bricks = brickObjects();
  ASSERT_EQ(bricks.size(), 6u);
  EXPECT_EQ(bricks[1]->name(), "red brick");
  EXPECT_EQ(bricks[1]->tag(), "Red Block");
  EXPECT_EQ(bricks[0]->tag(), "Green Block");
  // Column 1 of three is the centre, x = 0, and two rows under 7.5 is 5.5.
  EXPECT_EQ(bricks[4]->transform().position(), (Vec3{0, 5.5f, 0}));
  EXPECT_TRUE(bricks[2]->getComponent<Brick>()->explodes);
  EXPECT_FALSE(bricks[0]->getComponent<Brick>()->explodes);
  EXPECT_TRUE(bricks[3]->getComponent<Brick>()->movesHorizontally);
  EXPECT_EQ(bricks[3]->getComponent<Brick>()->horizontalSpeed, 2);
  EXPECT_FALSE(bricks[4]->getComponent<Brick>()->movesHorizontally);
  EXPECT_EQ(bricks[3]->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
  // The neighbour keeps the template's body type: a change to one brick must not leak into the
  // template or its other copies.
  EXPECT_EQ(bricks[4]->getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
  auto* hud = find("HUD")->getComponent<GameHUD>();
  // The HUD comes from the included scaffold, so this shows that a level file's overrides reach
  // objects it did not place.
  EXPECT_EQ(hud->powerupsHardLimit, 6);
  EXPECT_FALSE(hud->touchControls);
}

TEST_F(LevelScene, BrickFieldMistakesPointIntoTheLevelFile) {
  // The bad field is meant for a component made from a template, yet the message must lead to the
  // level file, where the mistake was typed.
  write("levels/level1.json", R"({"grid": ["G"], "bricks": [{"row": 0, "fields": {"movesHorizontaly": true}}]})");
  EXPECT_THAT(build("scenes/level1.json"),
              ElementsAre("levels/level1.json: /bricks/0/fields/movesHorizontaly: unknown field \"movesHorizontaly\" "
                          "of Brick (did you mean \"movesHorizontally\"?)"));
}

TEST_F(LevelScene, ALevelFileCanStandInForTheScenesOwn) {
  write("levels/level1.json", R"({"grid": ["G"]})");
  write("elsewhere/try.json", R"({"grid": ["G G R"]})");
  // The extra argument replaces the level named by the scene and may point at a file outside the
  // levels folder. The scene's own level has one brick and the other has three, so the count tells
  // which was used.
  ASSERT_THAT(content().buildScene(freshScene(), "scenes/level1.json", (root / "elsewhere/try.json").string()),
              IsEmpty());
  EXPECT_EQ(brickObjects().size(), 3u);
}

}  // namespace
}  // namespace bb::test
