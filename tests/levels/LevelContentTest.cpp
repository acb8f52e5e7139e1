/*
 * Checks the built content in three ways: the order of the scenes in the build list, the messages
 * for broken level files, and the distances between the bricks of the shipped levels. The mistake
 * tests write a JSON file into a scratch folder, run the whole game headless for one frame and
 * search what it printed to stderr, so they depend on the exact wording of the messages. The
 * layout tests play nothing: they take the bricks as openLevel finds them and compare them in
 * pairs, since one brick's rule depends on where the others stand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/GameClasses.h"
#include "app/GameMain.h"
#include "levels/LevelRunner.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentLibrary.h"
#include "play/FieldRules.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(BB_BINARY_DIR) + "/content";
constexpr int kLevels = 20;
using field::kLowestBrickY;
using field::kTopWallY;
using field::kWallX;
// Edges closer than this count as touching, not overlapping, so float rounding cannot turn
// neighbours in the grid into a collision.
constexpr float kTouch = 0.01f;

std::string levelName(int n) { return "level" + std::to_string(n); }

// snprintf cuts a text that is too long for the buffer instead of writing past it, so a long tag
// only shortens the message.
std::string describe(const PlacedBrick& b) {
  char text[96];
  std::snprintf(text, sizeof text, "%s at (%.1f, %.1f)", b.tag.c_str(), static_cast<double>(b.x),
                static_cast<double>(b.y));
  return text;
}

TEST(LevelList, SplashMenuTheTwentyLevelsInOrderThenTheSandboxTheSkinPreviewAndTheEditor) {
  ContentLibrary content(kContent);
  ASSERT_TRUE(content.load().empty());
  const BuildList& list = content.buildList();
  // The five besides the levels are splash, menu, sandbox, skinpreview and editor; a new scene in
  // the build list changes this sum.
  ASSERT_EQ(list.size(), static_cast<size_t>(kLevels + 5));
  EXPECT_EQ(list.indexOf("splash"), 0);
  EXPECT_EQ(list.indexOf("menu"), 1);
  // Splash and menu take 0 and 1, so level n sits at n + 1: level1 at 2, level20 at 21, and the
  // sandbox follows at 22.
  for (int n = 1; n <= kLevels; ++n) EXPECT_EQ(list.indexOf(levelName(n)), n + 1) << levelName(n);
  EXPECT_EQ(list.indexOf("sandbox"), kLevels + 2);
  EXPECT_EQ(list.indexOf("skinpreview"), kLevels + 3);
  EXPECT_EQ(list.indexOf("editor"), kLevels + 4);
}

TEST(LevelList, TheLevelsAndTheirScenesPassTheContentCheck) {
  registerGameClasses();
  for (const std::string& problem : checkAllContent(fs::path(kContent))) {
    // Problems are told apart by the path in their text. One that names no level file, level scene
    // or build.json does not fail this test.
    const bool ours = problem.find("levels/") != std::string::npos ||
                      problem.find("scenes/level") != std::string::npos ||
                      problem.find("build.json") != std::string::npos;
    EXPECT_FALSE(ours) << problem;
  }
}

// A level file with a mistake, played in the place of a level from the
// command line, stops the run with a message naming the file and the brick.
struct BadLevel {
  // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* what;
  // The JSON text itself, not a path; the test writes it to the scratch folder.
  const char* file;
  const char* message;
};

// The TEST_F cases below use this fixture for its folder only. They must not call GetParam, which
// has a value only inside a TEST_P.
class LevelFileMistakes : public ::testing::TestWithParam<BadLevel> {
 protected:
  // Must stay declared above dir, which is initialised from it.
  ScratchFolder scratch{"levels"};
  const fs::path& dir = scratch.dir();
};

TEST_P(LevelFileMistakes, AreReportedAndTheRunFails) {
  const BadLevel& bad = GetParam();
  const fs::path file = dir / "mine.json";
  // The unnamed stream is closed at the end of this statement, so the text is on disk before
  // gameMain opens the file.
  std::ofstream(file) << bad.file;
  ::testing::internal::CaptureStderr();
  const int code = gameMain(
      {"--content", kContent, "--headless", "--frames", "1", "--level-file", file.string(), "--as-level", "4"});
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  // The message has to start the place with the file and a path below /grid, so the mistakes in
  // this table all have to be ones tied to a grid cell.
  EXPECT_NE(printed.find(file.string() + ": /grid/"), std::string::npos) << printed;
  EXPECT_NE(printed.find(bad.message), std::string::npos) << printed;
}

// Rows and columns count from 0, with row 0 at the top: the Q is second in the second row, hence
// row 1, column 1. The Y brick at the origin's height of -4.6 reaches half a unit further down, to
// -5.1, just past the limit of -5. In the overlap case the cells are 1.2 wide, so columns 2 and 3
// are too close, while columns 0 and 2, 2.4 apart, are not the pair named.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, LevelFileMistakes,
    ::testing::Values(
        BadLevel{"UnknownCode", R"({ "grid": ["G G .", ". Q R"] })", R"(unknown brick code "Q" at row 1, column 1)"},
        BadLevel{"PastTheRightWall", R"({ "origin": [2, 7.5], "grid": ["G . . . . . . . . . . . . R"] })",
                 "the brick at row 0, column 13 reaches x = 18.8, outside the walls"},
        BadLevel{"IntoThePaddlesZone", R"({ "origin": [0, -4.6], "grid": ["Y"] })", "reaches y = -5.1, below y = -5"},
        BadLevel{"Overlapping", R"({ "cell": [1.2, 1.0], "grid": ["B . B B"] })",
                 "the brick at row 0, column 3 overlaps the brick at row 0, column 2"},
        BadLevel{"SliderStuckInItsLane",
                 R"({ "legend": {"h": {"template": "red brick", "fields": {"movesHorizontally": true}}},
                      "grid": [". . .", "h . B"] })",
                 "the sliding brick at row 1, column 0 would stick on the blue brick at row 1, column 2 in its lane"},
        BadLevel{
            "SliderTurnedBesideItsLane",
            R"({ "legend": {"h": {"template": "red brick", "fields": {"movesHorizontally": true}}},
                      "grid": [". . Y", "h . ."] })",
            "the sliding brick at row 1, column 0 would turn on the yellow brick at row 0, column 2 beside its lane"},
        BadLevel{"ShaftWithoutSteelBelow",
                 R"({ "legend": {"v": {"template": "green brick", "fields": {"movesVertically": true}}},
                      "grid": ["v", ".", "W"] })",
                 "the brick going up and down at row 0, column 0 has no steel brick under its shaft"},
        BadLevel{"SpinnerWithoutRoom",
                 R"({ "legend": {"o": {"template": "grey brick", "fields": {"rotates": true}}},
                      "grid": [". . .", "G o ."] })",
                 "the spinning brick at row 1, column 1 has no room to turn: the green brick at row 1, column 0"}),
    [](const ::testing::TestParamInfo<BadLevel>& param) { return std::string(param.param.what); });

// Steel alone would be won before the first ball: the check says so, with
// the file, instead of the game starting a level that cannot be played.
TEST_F(LevelFileMistakes, ALevelWithoutACountableBrickIsRefused) {
  const fs::path file = dir / "mine.json";
  std::ofstream(file) << R"({ "grid": ["S . S"] })";
  ::testing::internal::CaptureStderr();
  const int code = gameMain({"--content", kContent, "--headless", "--frames", "1", "--level-file", file.string()});
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  // The place is /grid itself and not a cell, because no single brick is at fault.
  EXPECT_NE(printed.find(file.string() + ": /grid: no countable brick"), std::string::npos) << printed;
}

// Numbers the game cannot live with (a pool of 2^31 pickups, a countdown no
// integer holds) are refused where the file gives them.
TEST_F(LevelFileMistakes, NumbersOutsideWhatTheGameTakesAreRefused) {
  const fs::path file = dir / "mine.json";
  std::ofstream(file) << R"({ "grid": ["G"], "overrides": [
      { "object": "HUD", "component": "GameHUD", "fields": { "powerupsHardLimit": 2147483647 } },
      { "object": "HUD", "component": "GameHUD", "fields": { "powerupsHardLimit": -2147483648 } },
      { "object": "HUD", "component": "GameHUD", "fields": { "powerupsSoftLimit": 0 } },
      { "object": "Player", "component": "Player", "fields": { "_levelCountDownTimer": 1e30 } },
      { "object": "Player", "component": "Player", "fields": { "playerY": 1e39 } } ] })";
  ::testing::internal::CaptureStderr();
  const int code = gameMain(
      {"--content", kContent, "--headless", "--frames", "1", "--level-file", file.string(), "--as-level", "4"});
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  // The five overrides are wrong in one file and all five messages are expected from one run, so
  // the check has to go on after the first mistake. The number in each path is the override's
  // position, counted from 0. The last value, 1e39, is too large for a float.
  for (const std::string problem :
       {"/overrides/0/fields/powerupsHardLimit: expected a whole number from 0 to 1000, got 2147483647",
        "/overrides/1/fields/powerupsHardLimit: expected a whole number from 0 to 1000, got -2147483648",
        "/overrides/2/fields/powerupsSoftLimit: expected a whole number of at least 1, got 0",
        "/overrides/3/fields/_levelCountDownTimer: expected a number from 0 to 3600, got 1e+30",
        "/overrides/4/fields/playerY: expected a number from -3.4e38 to 3.4e38, got 1e+39"}) {
    EXPECT_NE(printed.find(file.string() + ": " + problem), std::string::npos) << problem << "\n" << printed;
  }
}

// The rules the loader cannot see: what moving and spinning bricks may
// meet. A mover turns only on steel and on green, red, yellow and purple
// bricks (and walls); it slides past blue, white and black ones.
bool turnsMovers(std::string_view tag) {
  // These are the tags of the placed bricks, not the template names used in level files. A tag
  // that is not listed counts as one that does not turn a mover.
  constexpr std::array<std::string_view, 5> kTurning = {"Grey Block", "Green Block", "Red Block", "Yellow Block",
                                                        "Purple Block"};
  return std::find(kTurning.begin(), kTurning.end(), tag) != kTurning.end();
}

// Tells whether two spans share more than a touch. Spans 0 to 1 and 1 to 2 do not overlap, as 1 is
// not below 1 - 0.01; spans 0 to 1 and 0.9 to 2 do.
bool overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 - kTouch && b0 < a1 - kTouch; }

class LevelLayoutRules : public ::testing::TestWithParam<int> {};

TEST_P(LevelLayoutRules, MoversAndSpinnersHaveRoomAndPickupsAreOn) {
  const LevelLayout layout = openLevel(GetParam());
  ASSERT_TRUE(layout.loaded);
  EXPECT_GE(layout.powerupsSoftLimit, 1);
  // Levels 1 and 2 may have a hard limit of 0; from level 3 on at least one pickup has to be
  // allowed.
  if (GetParam() >= 3) {
    EXPECT_GE(layout.powerupsHardLimit, 1);
  }
  int countable = 0;
  for (const PlacedBrick& b : layout.bricks) {
    if (b.tag != "Grey Block") ++countable;
    const std::string where = describe(b);
    // Goes over all ordered pairs, as the rules are not symmetric: what b may meet depends on how
    // b moves, and o is judged by its tag and place.
    for (const PlacedBrick& o : layout.bricks) {
      if (&o == &b) continue;
      if (b.spins) {
        // Its corners sweep a circle: nothing may be inside it.
        const float dx = std::max(std::abs(o.x - b.x) - o.halfWidth, 0.f);
        // dx and dy lead from the spinner's centre to the nearest point of the other brick, 0
        // where the centre lies within its span. With half sizes 1.2 and 0.5 the corners sweep a
        // radius of 1.3, so an equal brick 2.4 to the side, whose edge is 1.2 away, is too close.
        const float dy = std::max(std::abs(o.y - b.y) - o.halfHeight, 0.f);
        EXPECT_GT(std::hypot(dx, dy), std::hypot(b.halfWidth, b.halfHeight)) << "the spinning " << where;
        continue;
      }
      const bool sameRow = overlaps(b.y - b.halfHeight, b.y + b.halfHeight, o.y - o.halfHeight, o.y + o.halfHeight);
      const bool sameColumn = overlaps(b.x - b.halfWidth, b.x + b.halfWidth, o.x - o.halfWidth, o.x + o.halfWidth);
      // The centres are as far apart as the two half heights together: for half heights of 0.5
      // that means rows 1.0 apart, while rows 2.0 apart leave a gap.
      const bool touchesRow = std::abs(std::abs(o.y - b.y) - (o.halfHeight + b.halfHeight)) < kTouch;
      const bool touchesColumn = std::abs(std::abs(o.x - b.x) - (o.halfWidth + b.halfWidth)) < kTouch;
      if (b.sideways && !b.upDown) {
        // In its lane only what turns it; along the lane's edges nothing that would.
        if (sameRow) {
          EXPECT_TRUE(turnsMovers(o.tag)) << where << " would stick on the " << o.tag;
        }
        // The column is not looked at, because a slider passes along its lane and can meet a
        // turning brick at any place beside it.
        if (touchesRow) {
          EXPECT_FALSE(turnsMovers(o.tag)) << where << " would turn on the " << o.tag << " beside its lane";
        }
      }
      if (b.upDown && !b.sideways) {
        if (sameColumn) {
          EXPECT_TRUE(turnsMovers(o.tag)) << where << " would stick on the " << o.tag;
        }
        // For a shaft only bricks level with the mover's starting place are looked at, not those
        // beside the rest of the shaft.
        if (touchesColumn && sameRow) {
          EXPECT_FALSE(turnsMovers(o.tag)) << where << " would turn on the " << o.tag;
        }
      }
    }
    if (b.spins) {
      // The half diagonal is the radius the corners reach, so the whole circle and not just the
      // resting brick has to fit between the walls.
      const float reach = std::hypot(b.halfWidth, b.halfHeight);
      EXPECT_LE(std::abs(b.x) + reach, kWallX) << where;
      EXPECT_LE(b.y + reach, kTopWallY) << where;
      EXPECT_GE(b.y - reach, kLowestBrickY) << where;
    }
    if (b.upDown && !b.sideways) {
      // The first brick below its shaft must be steel, which never goes: the
      // paddle would be the next thing to stop it.
      const PlacedBrick* below = nullptr;
      for (const PlacedBrick& o : layout.bricks) {
        // Keeps the highest of the bricks that are lower than the mover and share its column. With
        // none at all, below stays null and the check fails as well.
        if (o.y < b.y && overlaps(b.x - b.halfWidth, b.x + b.halfWidth, o.x - o.halfWidth, o.x + o.halfWidth) &&
            (!below || o.y > below->y)) {
          below = &o;
        }
      }
      EXPECT_TRUE(below && below->tag == "Grey Block") << where << " has no steel brick under its shaft";
    }
  }
  EXPECT_GT(countable, 0);
}

// Range leaves out its end, so this runs levels 1 to 20.
INSTANTIATE_TEST_SUITE_P(Levels, LevelLayoutRules, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& param) { return levelName(param.param); });

}  // namespace
}  // namespace bb::test
