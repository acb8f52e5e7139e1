/*
 * Checks the state Input reports for keys, typed text, mouse buttons and window events. Each test
 * fills an InputFrame, hands it over with step and reads the result, which stands until the next
 * step. Held state carries over from frame to frame, while edges, text and window events are gone
 * after one. When a key or button changes more than once in a frame, the later changes are played
 * out over the following steps.
 */
#include "InputTestSupport.h"

namespace bb {
namespace {

using InputKeys = test::InputTest;

TEST_F(InputKeys, KeyDownAndUpShowOnlyOnTheirFrame) {
  step(pressing(Key::Space));
  EXPECT_TRUE(input.keyDown(Key::Space));
  EXPECT_TRUE(input.key(Key::Space));
  EXPECT_TRUE(input.anyKeyDown());
  EXPECT_FALSE(input.keyUp(Key::Space));

  step(pressing(Key::Space));  // a repeated press while held is not a new edge
  EXPECT_FALSE(input.keyDown(Key::Space));
  EXPECT_FALSE(input.anyKeyDown());
  EXPECT_TRUE(input.key(Key::Space));

  step(releasing(Key::Space));
  EXPECT_TRUE(input.keyUp(Key::Space));
  EXPECT_FALSE(input.key(Key::Space));
  // An empty frame is enough to end the edge; no further event for the key is needed.
  step();
  EXPECT_FALSE(input.keyUp(Key::Space));
  EXPECT_FALSE(input.key(Key::P));

  step(releasing(Key::P));  // a release never seen going down
  EXPECT_FALSE(input.keyUp(Key::P));
}

TEST_F(InputKeys, PressAndReleaseWithinOneFrameSpanTwoFrames) {
  // Return changes three times in one frame. Each step applies one change per key, so the press,
  // the release and the second press show on three successive frames and no edge is lost.
  InputFrame tap;
  tap.press(Key::Return);
  tap.release(Key::Return);
  tap.press(Key::Return);
  tap.press(Key::P);
  step(tap);
  EXPECT_TRUE(input.keyDown(Key::Return));
  EXPECT_TRUE(input.key(Key::Return));
  EXPECT_TRUE(input.keyDown(Key::P));  // other keys are not held back

  // This frame brings no events of its own; the release comes from those held back.
  step();
  EXPECT_TRUE(input.keyUp(Key::Return));
  EXPECT_FALSE(input.key(Key::Return));
  EXPECT_TRUE(input.key(Key::P));

  step();
  EXPECT_TRUE(input.keyDown(Key::Return));
  // Nothing is left waiting, and the last event was a press, so the key simply stays held.
  step();
  EXPECT_TRUE(input.key(Key::Return));
  EXPECT_FALSE(input.keyDown(Key::Return));
}

// Typed text is the frame's own, however many keys typed it.
TEST_F(InputKeys, TypedTextShowsForItsFrameOnly) {
  InputFrame typing;
  // The two escaped bytes are a single UTF-8 character, which has to come through whole.
  typing.text = "Bye \xc3\xa9!";
  step(typing);
  EXPECT_EQ(input.typedText(), "Bye \xc3\xa9!");
  step();
  EXPECT_EQ(input.typedText(), "");
}

TEST_F(InputKeys, BackButtonAlsoCountsAsEscape) {
  step(pressing(Key::Back));
  EXPECT_TRUE(input.keyDown(Key::Back));
  EXPECT_TRUE(input.keyDown(Key::Escape));
  // The release must reach Escape too, or it would stay held after Back was let go.
  step(releasing(Key::Back));
  EXPECT_TRUE(input.keyUp(Key::Escape));
  EXPECT_FALSE(input.key(Key::Escape));
}

TEST_F(InputKeys, MouseButtonsAndPosition) {
  InputFrame click;
  click.mouseButtons.push_back({MouseButton::Right, true, {10, 20}});
  // Held back like a key's release, so the button still counts as down after the first step.
  click.mouseButtons.push_back({MouseButton::Right, false, {10, 20}});
  // Differs from the position in the button events, which shows that mousePosition reports the
  // frame's own value.
  click.mousePosition = Vec2{30, 40};
  step(click);
  EXPECT_TRUE(input.mouseButtonDown(MouseButton::Right));
  EXPECT_TRUE(input.mouseButton(MouseButton::Right));
  EXPECT_FALSE(input.mouseButton(MouseButton::Left));
  EXPECT_EQ(input.mousePosition(), (Vec2{30, 40}));

  step();
  EXPECT_TRUE(input.mouseButtonUp(MouseButton::Right));
  EXPECT_FALSE(input.mouseButton(MouseButton::Right));
  EXPECT_EQ(input.mousePosition(), (Vec2{30, 40}));  // no movement keeps the last position
  EXPECT_EQ(input.touchCount(), 0);                  // only the left button makes a touch
}

TEST_F(InputKeys, WindowEventsLastOneFrame) {
  InputFrame frame;
  // Several events in one frame set their flags side by side; none replaces another.
  frame.window = {InputFrame::WindowEvent::FocusLost, InputFrame::WindowEvent::Minimised,
                  InputFrame::WindowEvent::Resized};
  frame.resizedTo = InputFrame::Size{800, 600};
  step(frame);
  EXPECT_TRUE(input.focusLost());
  EXPECT_TRUE(input.minimised());
  EXPECT_FALSE(input.focusGained());
  EXPECT_FALSE(input.closeRequested());
  // An assertion that stops the test, because the next line dereferences the optional.
  ASSERT_TRUE(input.resizedTo());
  EXPECT_EQ(input.resizedTo()->width, 800);

  InputFrame back;
  back.window = {InputFrame::WindowEvent::Restored, InputFrame::WindowEvent::FocusGained,
                 InputFrame::WindowEvent::CloseRequested};
  // A frame with other window events also clears the earlier flags and the size.
  step(back);
  EXPECT_FALSE(input.focusLost());
  EXPECT_FALSE(input.resizedTo());
  EXPECT_TRUE(input.restored());
  EXPECT_TRUE(input.focusGained());
  EXPECT_TRUE(input.closeRequested());
}

}  // namespace
}  // namespace bb
