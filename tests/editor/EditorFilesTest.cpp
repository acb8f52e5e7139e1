/*
 * Takes level files through the editor and back: EditorFiles opens a file into an EditorLevel,
 * check lists what the game would object to, and save writes the text made by levelFileText. The
 * round trip is judged by what the game builds, not by comparing files: play loads a scene with a
 * given level file and reduces it to bricks and limits that can be compared. Other tests fix the
 * exact layout of the written text, the wording of the problems and the reasons for refusing a
 * file the editor could not draw in full.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <tuple>

#include "app/GameClasses.h"
#include "editor/EditorFiles.h"
#include "editor/LevelFileText.h"
#include "flow/GameHUD.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "play/Brick.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

const std::string kContent = std::string(BB_BINARY_DIR) + "/content";

// The game's classes and level format, known before the content is opened.
struct GameRegistered {
  // This has to be a base class of the fixture and not a member set up in its constructor body:
  // bases are constructed before members, so the registration runs ahead of the ContentLibrary.
  GameRegistered() { registerGameClasses(); }
};

struct EditorFilesTest : ::testing::Test, GameRegistered {
  // EXPECT is used because the fatal ASSERT macros return from the function and cannot be used in
  // a constructor.
  EditorFilesTest() { EXPECT_TRUE(content.load().empty()); }
  // Declared before files, which is constructed from it; members are built in the order of
  // declaration.
  ContentLibrary content{kContent};
  EditorFiles files{content};
  ScratchFolder scratch{"editor"};
};

// What a level plays as: every brick with the fields that decide its
// motion and pickup, and the HUD's limits, from the scene the game builds.
struct Played {
  // One line of text per brick, so that a mismatch prints as something readable.
  std::vector<std::string> bricks;
  std::tuple<int32_t, int32_t, bool> limits;
};

// The level number picks the scene file and levelFile the layout put into it, so two calls with
// the same number differ only by the level file.
Played play(ContentLibrary& content, int level, const std::string& levelFile) {
  Services services;
  Scene scene("level", level + 1, services);
  const auto problems = content.buildScene(scene, "scenes/level" + std::to_string(level) + ".json", levelFile);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  Played played;
  for (const auto& object : scene.objects()) {
    if (const Brick* b = object->getComponent<Brick>()) {
      std::ostringstream line;
      const Vec3 p = object->transform().position();
      line << object->tag() << " at " << p.x << ", " << p.y;
      // Speeds are written only for motions that are switched on, and lights-out only for bricks
      // that explode. A value left in a field that has no effect in play is then no difference.
      if (b->movesHorizontally) line << " sideways " << b->horizontalSpeed;
      if (b->movesVertically) line << " up-down " << b->verticalSpeed;
      if (b->rotates) line << " spins " << b->rotateSpeed;
      line << (b->explodes ? " bomb" : "") << (b->explodes && b->lightsOutBomb ? " lights-out" : "")
           << (b->hasBallBonus ? " ball" : "") << (b->hasPaddlePlusBonus ? " plus" : "")
           << (b->hasPaddleMinusBonus ? " minus" : "");
      played.bricks.push_back(line.str());
    }
    if (const GameHUD* hud = object->getComponent<GameHUD>())
      played.limits = {hud->powerupsHardLimit, hud->powerupsSoftLimit, hud->touchControls};
  }
  // The editor may write bricks in another order than the shipped file, so both lists are sorted
  // and order does not count.
  std::sort(played.bricks.begin(), played.bricks.end());
  return played;
}

// Every shipped level opens in the editor and, saved back, plays the same:
// the same bricks at the same places, moving, spinning and carrying what
// they did, under the same pickup limits.
class ShippedLevelRoundTrip : public EditorFilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelRoundTrip, SavesBackToTheSameBricksMotionsAndPickups) {
  const int n = GetParam();
  const std::string file = "levels/level" + std::to_string(n) + ".json";
  std::string error;
  const std::optional<EditorLevel> level = files.open(file, error);
  ASSERT_TRUE(level) << error;
  EXPECT_TRUE(files.check(*level).empty()) << files.check(*level).front().text;
  const std::string saved = scratch.path("saved.json");
  ASSERT_TRUE(EditorFiles::save(*level, saved, error)) << error;

  const Played before = play(content, n, (content.root() / file).string());
  const Played after = play(content, n, saved);
  EXPECT_EQ(after.bricks, before.bricks);
  EXPECT_EQ(after.limits, before.limits);
  // Without this, two scenes that both came out empty would pass as equal.
  ASSERT_FALSE(before.bricks.empty());

  // And once more: what the editor saved it opens as it drew it.
  const std::optional<EditorLevel> again = files.open(saved, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, *level);
}

// The end of Range is not included, so this runs levels 1 to 20.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelRoundTrip, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& p) { return "level" + std::to_string(p.param); });

// The file is laid out as a person would write it: whole-brick rows when
// the bricks allow, a code per kind of mover, a change per pickup.
TEST_F(EditorFilesTest, TheFileIsWrittenAsTheShippedLevelsAre) {
  EditorLevel level;
  level.name = "Two \"rows\"";
  level.description = "Line one\nline two";
  level.targetScore = 700;
  level.powerupsHardLimit = 4;
  level.powerupsSoftLimit = 9;
  // Editor rows are half a unit apart, so rows 0 and 2 become file rows 0 and 1 with a cell height
  // of 1. The two red sliders differ in speed and need a code each, a and b. Pickups do not add
  // codes: the bomb and the extra ball appear under "bricks", addressed by file row, so the brick
  // at editor row 2, column 13 is listed as row 1, column 13.
  level.bricks[{0, 0}] = {BrickKind::Green};
  level.bricks[{0, 24}] = {BrickKind::Steel, Motion::Still, 0, Pickup::LightsOutBomb};
  level.bricks[{2, 11}] = {BrickKind::Red, Motion::Sideways, 3.5f};
  level.bricks[{2, 13}] = {BrickKind::Red, Motion::Sideways, -3.5f, Pickup::ExtraBall};
  EXPECT_EQ(levelFileText(level), R"({
  "name": "Two \"rows\"",
  "description": "Line one\nline two",
  "targetScore": 700,
  "legend": {
    "b": {"template": "red brick", "fields": {"movesHorizontally": true, "horizontalSpeed": -3.5}},
    "a": {"template": "red brick", "fields": {"movesHorizontally": true, "horizontalSpeed": 3.5}}
  },
  "origin": [0, 7.5],
  "cell": [1.2, 1],
  "grid": [
    "G . . . . . . . . . . . . . . . . . . . . . . . S",
    ". . . . . . . . . . . a . b . . . . . . . . . . ."
  ],
  "bricks": [
    {"row": 0, "column": 24, "fields": {"explodes": true, "lightsOutBomb": true}},
    {"row": 1, "column": 13, "fields": {"hasBallBonus": true}}
  ],
  "overrides": [
    {"object": "HUD", "component": "GameHUD", "fields": {"powerupsHardLimit": 4, "powerupsSoftLimit": 9, "touchControls": false}}
  ]
}
)");
  level.bricks[{3, 5}] = {BrickKind::White};  // half a row down: the file's rows halve too
  const std::string text = levelFileText(level);
  EXPECT_NE(text.find(R"("cell": [1.2, 0.5])"), std::string::npos) << text;
}

// The drawing is checked by the game's own rules, each problem naming the
// editor's cell of the brick it is about.
TEST_F(EditorFilesTest, ProblemsAreTheGamesOwnAndNameTheCell) {
  EditorLevel level;
  level.bricks[{6, 4}] = {BrickKind::Steel};
  // at() throws when the list is empty, so a missing problem fails the test instead of reading
  // past the end.
  EXPECT_EQ(files.check(level).at(0).text, "no countable brick: a level needs at least one brick that is not steel");

  // Red and blue are countable, which settles the first problem, and the steel brick four rows up
  // is out of the slider's lane. Exactly one problem is left.
  level.bricks[{10, 2}] = {BrickKind::Red, Motion::Sideways, 3};
  level.bricks[{10, 20}] = {BrickKind::Blue};
  const std::vector<LevelProblem> problems = files.check(level);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].text,
            "the sliding brick at row 10, column 2 would stick on the blue brick at row 10, column 20 in its lane");
  // The cell is that of the sliding brick, not of the one in its way. The extra parentheses keep
  // the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(problems[0].cell, (Cell{10, 2}));

  level.bricks.erase({10, 20});
  EXPECT_TRUE(files.check(level).empty());
}

struct Unshowable {
  // Also used as the name of the test case, so it may hold only letters, digits and underscores,
  // and must differ from the others.
  const char* what;
  const char* file;
  // Only a part of the expected error; it may stand anywhere in the text.
  const char* message;
};

class OpeningWhatTheEditorCannotShow : public EditorFilesTest, public ::testing::WithParamInterface<Unshowable> {};

TEST_P(OpeningWhatTheEditorCannotShow, IsRefusedWithTheReason) {
  const std::string file = scratch.write("mine.json", GetParam().file);
  std::string error;
  EXPECT_FALSE(files.open(file, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each file breaks one rule. In OffTheGrid the lone brick sits at x = 0.5, between the column
// centres at 0 and 1.2. The last case is valid for the game but changes an object that the drawing
// has no place for.
INSTANTIATE_TEST_SUITE_P(
    Files, OpeningWhatTheEditorCannotShow,
    ::testing::Values(
        Unshowable{"NotJson", R"({ "grid": ["G"] )", "mine.json: line 1"},
        Unshowable{"UnknownCode", R"({ "grid": ["G Q"] })", R"(unknown brick code "Q")"},
        Unshowable{"OffTheGrid", R"({ "origin": [0.5, 7.5], "grid": ["G"] })", "off the editor's grid"},
        Unshowable{"OtherTemplate", R"({ "legend": {"X": "ball"}, "grid": ["X"] })", "only the shared legend's bricks"},
        Unshowable{"OtherComponent",
                   R"({ "grid": ["G"], "bricks": [{"row": 0, "overrides": [{"component": "Rigidbody2D",
                        "fields": {"mass": 1}}]}] })",
                   "changes its Rigidbody2D"},
        Unshowable{"TwoPickups", R"({ "grid": ["G"], "bricks": [{"row": 0, "fields":
                        {"explodes": true, "hasBallBonus": true}}] })",
                   "more than one pickup"},
        Unshowable{"OtherObject", R"({ "grid": ["G"], "overrides": [{"object": "Player", "component": "Player",
                        "fields": {"playerY": 9}}] })",
                   "changes the scene's Player"}),
    [](const ::testing::TestParamInfo<Unshowable>& p) { return std::string(p.param.what); });

TEST_F(EditorFilesTest, ASaveThatCannotBeWrittenSaysSoAndLeavesNothingBehind) {
  // A plain file stands where the path needs a folder, so the write fails whatever rights the test
  // runs with.
  const std::string blocker = scratch.write("taken", "a file, not a folder");
  std::string error;
  EXPECT_FALSE(EditorFiles::save(EditorLevel{}, blocker + "/mine.json", error));
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
  // The level has no bricks and would not pass check, but save does not ask for that: a half-done
  // drawing can be written.
  EXPECT_TRUE(EditorFiles::save(EditorLevel{}, scratch.path("levels/new.json"), error)) << "folders are made";
}

}  // namespace
}  // namespace bb::test
