#include <gtest/gtest.h>

#include "editor/EditorModel.h"

namespace bb::test {
namespace {

const EditorBrick kRed{BrickKind::Red};
const EditorBrick kSteel{BrickKind::Steel};
const EditorBrick kSlider{BrickKind::Yellow, Motion::Sideways, 3.5f};

std::vector<Cell> cells(const EditorModel& model) {
  std::vector<Cell> list;
  for (const auto& [cell, brick] : model.level().bricks) list.push_back(cell);
  return list;
}

// A drag over every cell of a row lays whole bricks side by side, one undo
// step for the stroke; undo and redo step back and forth exactly.
TEST(EditorModel, ADragLaysANeatRowAsOneStepThatUndoAndRedoReplay) {
  EditorModel model;
  model.begin();
  for (int c = 0; c < 7; ++c) model.place({4, c}, kRed);
  model.end();
  EXPECT_EQ(cells(model), (std::vector<Cell>{{4, 0}, {4, 2}, {4, 4}, {4, 6}}));
  const EditorLevel drawn = model.level();

  model.place({10, 12}, kSteel);
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(model.level(), drawn);
  ASSERT_TRUE(model.undo());
  EXPECT_TRUE(model.level().bricks.empty());
  EXPECT_FALSE(model.undo());
  ASSERT_TRUE(model.redo());
  EXPECT_EQ(model.level(), drawn);
  ASSERT_TRUE(model.redo());
  EXPECT_TRUE(model.level().bricks.contains({10, 12}));
  EXPECT_FALSE(model.redo());

  // A new change after an undo drops what could have been redone.
  model.undo();
  model.erase({4, 0});
  EXPECT_FALSE(model.canRedo());
}

// A brick put down where others are takes their place: bricks never overlap.
TEST(EditorModel, APlacedBrickReplacesTheBricksItWouldOverlap) {
  EditorModel model;
  model.place({2, 4}, kRed);
  model.place({2, 6}, kRed);
  model.place({3, 7}, kRed);  // half a brick down and across from the second: takes its place
  EXPECT_EQ(cells(model), (std::vector<Cell>{{2, 4}, {3, 7}}));
  model.place({2, 5}, kSteel);
  EXPECT_EQ(cells(model), (std::vector<Cell>{{2, 5}, {3, 7}}));
  EXPECT_FALSE(model.place({2, 5}, kSteel)) << "the same brick again changes nothing";
}

// Mirror mode draws both halves: the twin sits across the centre line and
// moves and turns the other way; the centre column has no twin.
TEST(EditorModel, MirrorModeDrawsErasesAndMovesBothHalves) {
  EditorModel model;
  model.setMirror(true);
  model.place({0, 3}, kSlider);
  ASSERT_EQ(cells(model), (std::vector<Cell>{{0, 3}, {0, 21}}));
  EXPECT_FLOAT_EQ(model.level().bricks.at({0, 21}).speed, -3.5f);
  model.place({6, 12}, kRed);
  EXPECT_EQ(model.level().bricks.size(), 3u);

  model.change({0, 3}, {BrickKind::Yellow, Motion::Spins, 90, Pickup::Bomb});
  EXPECT_EQ(model.level().bricks.at({0, 21}), (EditorBrick{BrickKind::Yellow, Motion::Spins, -90, Pickup::Bomb}));

  ASSERT_TRUE(model.move({0, 3}, {8, 1}));
  EXPECT_EQ(cells(model), (std::vector<Cell>{{6, 12}, {8, 1}, {8, 23}}));
  model.undo();
  EXPECT_EQ(cells(model), (std::vector<Cell>{{0, 3}, {0, 21}, {6, 12}})) << "a move is one step";

  model.erase({0, 21});
  EXPECT_EQ(cells(model), (std::vector<Cell>{{6, 12}}));
}

TEST(EditorModel, AMovedBrickKeepsItsSettingsAndReplacesWhereItLands) {
  EditorModel model;
  model.place({0, 0}, {BrickKind::Blue, Motion::Still, 0, Pickup::ExtraBall});
  model.place({5, 10}, kSteel);
  ASSERT_TRUE(model.move({0, 0}, {5, 11}));
  ASSERT_EQ(cells(model), (std::vector<Cell>{{5, 11}}));
  EXPECT_EQ(model.level().bricks.at({5, 11}).pickup, Pickup::ExtraBall);
  EXPECT_FALSE(model.move({1, 1}, {2, 2})) << "no brick there";
  EXPECT_FALSE(model.move({5, 11}, {5, 25})) << "off the grid";
}

// Pointing: a brick is hit anywhere on its rectangle; a cell is the one
// nearest the point, inside the grid only.
TEST(EditorModel, PointsFindTheBrickUnderThemAndTheNearestCell) {
  EditorModel model;
  model.place({2, 12}, kRed);  // centred at (0, 6.5)
  EXPECT_EQ(model.brickAt({1.1f, 6.9f}), (Cell{2, 12}));
  EXPECT_EQ(model.brickAt({1.3f, 6.5f}), std::nullopt);
  EXPECT_EQ(EditorModel::cellAt({-14.3f, 7.6f}), (Cell{0, 0}));
  EXPECT_EQ(EditorModel::cellAt({14.5f, -4.4f}), (Cell{24, 24}));
  EXPECT_EQ(EditorModel::cellAt({0, -5.f}), std::nullopt);
  EXPECT_EQ(EditorModel::cellAt({15.5f, 0}), std::nullopt);
}

TEST(EditorModel, TypingIntoTheSidePanelIsOneStepPerStroke) {
  EditorModel model;
  model.begin();
  for (const char* name : {"M", "My", "My level"}) model.edit([&](EditorLevel& l) { l.name = name; });
  model.end();
  model.edit([](EditorLevel& l) { l.targetScore = 2000; });
  model.undo();
  EXPECT_EQ(model.level().name, "My level");
  model.undo();
  EXPECT_EQ(model.level().name, "");
}

}  // namespace
}  // namespace bb::test
