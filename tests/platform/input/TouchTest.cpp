#include <gmock/gmock.h>

#include "InputTestSupport.h"

namespace bb {
namespace {

using Kind = InputFrame::TouchKind;
using InputTouches = test::InputTest;

// "fingerId:Phase@x,y+dx,dy" for every touch of the current frame.
std::vector<std::string> touches(const Input& input) {
  static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::vector<std::string> out;
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.touch(i);
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    out.push_back(std::to_string(t.fingerId) + ":" + kPhases[static_cast<int>(t.phase)] + "@" + n(t.position.x) + "," +
                  n(t.position.y) + "+" + n(t.deltaPosition.x) + "," + n(t.deltaPosition.y));
  }
  return out;
}

InputFrame fingers(std::initializer_list<InputFrame::TouchEvent> events) {
  InputFrame f;
  f.touches = events;
  return f;
}

InputFrame mouse(std::optional<bool> leftDown, Vec2 at) {
  InputFrame f;
  if (leftDown) f.mouseButtons.push_back({MouseButton::Left, *leftDown, at});
  f.mousePosition = at;
  return f;
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(InputTouches, DragGoesThroughEveryPhase) {
  step(fingers({{7, Kind::Down, {100, 200}}}));
  EXPECT_THAT(touches(input), ElementsAre("7:Began@100,200+0,0"));
  step(fingers({{7, Kind::Move, {110, 195}}, {7, Kind::Move, {130, 190}}}));
  EXPECT_THAT(touches(input), ElementsAre("7:Moved@130,190+30,-10"));
  step();
  EXPECT_THAT(touches(input), ElementsAre("7:Stationary@130,190+0,0"));
  step(fingers({{7, Kind::Move, {130, 190}}}));  // a move to the same place is no movement
  EXPECT_THAT(touches(input), ElementsAre("7:Stationary@130,190+0,0"));
  step(fingers({{7, Kind::Up, {140, 190}}}));
  EXPECT_THAT(touches(input), ElementsAre("7:Ended@140,190+10,0"));
  step();
  EXPECT_THAT(touches(input), IsEmpty());
}

TEST_F(InputTouches, TapWithinOneFrameShowsBeganThenEnded) {
  step(fingers(
      {{3, Kind::Down, {50, 60}}, {3, Kind::Move, {55, 60}}, {3, Kind::Up, {58, 60}}, {3, Kind::Down, {300, 300}}}));
  EXPECT_THAT(touches(input), ElementsAre("3:Began@50,60+0,0"));
  step();
  EXPECT_THAT(touches(input), ElementsAre("3:Ended@58,60+8,0"));
  step();  // the same finger id coming straight back is a new touch
  EXPECT_THAT(touches(input), ElementsAre("3:Began@300,300+0,0"));
}

TEST_F(InputTouches, SeveralFingersInTheOrderTheyBegan) {
  step(fingers({{9, Kind::Down, {1, 1}}}));
  step(fingers({{4, Kind::Down, {2, 2}}, {9, Kind::Cancel, {1, 1}}}));
  EXPECT_THAT(touches(input), ElementsAre("9:Canceled@1,1+0,0", "4:Began@2,2+0,0"));
  step(fingers({{5, Kind::Move, {8, 8}}, {5, Kind::Up, {8, 8}}}));  // strays of a touch never begun
  EXPECT_THAT(touches(input), ElementsAre("4:Stationary@2,2+0,0"));
  EXPECT_TRUE(problems.empty());
}

TEST_F(InputTouches, LeftMouseDragActsAsTouchZero) {
  step(mouse(true, {10, 10}));
  EXPECT_THAT(touches(input), ElementsAre("-1:Began@10,10+0,0"));
  step(mouse(std::nullopt, {40, 10}));
  EXPECT_THAT(touches(input), ElementsAre("-1:Moved@40,10+30,0"));
  step();
  EXPECT_THAT(touches(input), ElementsAre("-1:Stationary@40,10+0,0"));
  step(mouse(false, {45, 12}));
  EXPECT_THAT(touches(input), ElementsAre("-1:Ended@45,12+5,2"));
  step(mouse(std::nullopt, {90, 90}));  // moving without the button held is no touch
  EXPECT_THAT(touches(input), IsEmpty());

  // A click within one frame is a tap.
  InputFrame click = mouse(true, {5, 5});
  click.mouseButtons.push_back({MouseButton::Left, false, {5, 5}});
  step(click);
  EXPECT_THAT(touches(input), ElementsAre("-1:Began@5,5+0,0"));
  step();
  EXPECT_THAT(touches(input), ElementsAre("-1:Ended@5,5+0,0"));
}

TEST_F(InputTouches, MouseMakesNoTouchWhileAFingerIsDown) {
  // Phones report a finger and a mouse click made from it in the same frame.
  InputFrame both = fingers({{1, Kind::Down, {20, 20}}});
  both.mouseButtons.push_back({MouseButton::Left, true, {20, 20}});
  step(both);
  EXPECT_THAT(touches(input), ElementsAre("1:Began@20,20+0,0"));
  EXPECT_TRUE(input.mouseButtonDown(MouseButton::Left));  // the mouse itself still reports

  step(mouse(false, {20, 20}));
  step(mouse(true, {30, 30}));  // the finger is still down
  EXPECT_THAT(touches(input), ElementsAre("1:Stationary@20,20+0,0"));
  step(fingers({{1, Kind::Up, {20, 20}}}));
  step();
  step(mouse(false, {30, 30}));  // the release of a press that made no touch
  EXPECT_THAT(touches(input), IsEmpty());
}

}  // namespace
}  // namespace bb
