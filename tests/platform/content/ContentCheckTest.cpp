#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "TestBehaviours.h"
#include "platform/content/ContentCheck.h"

namespace bb::test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class ContentCheck : public ContentTest {
 protected:
  ContentCheck() {
    registerTestBehaviours();
    // A PNG as far as its header goes, which is all that loading art reads.
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    0,    45,   0, 0, 0, 45};
    write("art/ball.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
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
  void writeBuildList(const std::string& scenes) { write("build.json", "{\"scenes\": [" + scenes + "]}"); }
};

TEST_F(ContentCheck, GoodContentHasNoProblems) {
  writeBuildList(R"({"name": "splash", "file": "scenes/splash.json"},
                    {"name": "level1", "file": "scenes/level1.json"})");
  EXPECT_THAT(checkAllContent(root), IsEmpty());
}

TEST_F(ContentCheck, FindsMistakesInEveryKindOfFile) {
  writeBuildList(R"({"name": "splash", "file": "scenes/splash.json"},
                    {"name": "level1", "file": "scenes/level1.json"},
                    {"name": "level2", "file": "scenes/level2.json"},
                    {"name": "splash", "file": "scenes/splash.json"})");
  // Reached through the build list: a level with a bad code.
  write("levels/level1.json", R"({"legend": {"G": "green brick"}, "grid": ["G Z"]})");
  // Not in the build list: read on their own.
  write("scenes/spare.json", R"({"objects": [{"name": "A", "tag": "Nope"}]})");
  write("levels/level9.json", R"({"legend": {"G": "green brick"}, "origin": [0, -6], "grid": ["G"]})");
  write("templates/cracked.json", R"({"components": [{"type": "Probe", "fields": {"lives": "many"}}]})");
  write("templates/bad layer.json", R"({"components": [{"type": "BoxCollider2D", "fields": {"layer": "Wall"}}]})");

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

TEST_F(ContentCheck, MissingBuildListIsAProblem) {
  EXPECT_THAT(checkAllContent(root), UnorderedElementsAre("build.json: /: the file is missing or cannot be read"));
}

}  // namespace
}  // namespace bb::test
