#include <gmock/gmock.h>

#include "InputTestSupport.h"

namespace bb {
namespace {

using InputAxes = test::InputTest;
constexpr float kTolerance = 1e-5f;

// One frame's worth of each ramp at the test's 50 frames per second.
constexpr float kRise = Input::kKeySensitivity * test::InputTest::kFrame;  // 0.24
constexpr float kFall = Input::kKeyGravity * test::InputTest::kFrame;      // 0.6

TEST_F(InputAxes, KeysRampUpAtSensitivityAndFallBackAtGravity) {
  step(pressing(Key::Right));
  steps(2);
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), 3 * kRise, kTolerance);
  EXPECT_EQ(input.axisRaw("LeftStickHorizontal"), 1);

  steps(2);  // saturates at 1: full speed within a tenth of a second
  EXPECT_EQ(input.axis("LeftStickHorizontal"), 1);

  step(releasing(Key::Right));
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), 1 - kFall, kTolerance);
  EXPECT_EQ(input.axisRaw("LeftStickHorizontal"), 0);
  step();
  EXPECT_EQ(input.axis("LeftStickHorizontal"), 0);  // at rest within 0.05 s, no overshoot
}

TEST_F(InputAxes, ReversingDirectionSnapsThroughZero) {
  step(pressing(Key::D));
  steps(2);
  ASSERT_NEAR(input.axis("Horizontal"), 3 * kRise, kTolerance);

  InputFrame reverse;
  reverse.release(Key::D);
  reverse.press(Key::A);
  step(reverse);
  EXPECT_NEAR(input.axis("Horizontal"), -kRise, kTolerance);

  // Both directions held cancel out and fall back at gravity, without a snap.
  step(pressing(Key::Right));
  EXPECT_NEAR(input.axis("Horizontal"), 0.0f, kTolerance);
  EXPECT_EQ(input.axisRaw("Horizontal"), 0);
}

TEST_F(InputAxes, SmoothingFollowsRealTimeAndKeysOfEachAxis) {
  step(pressing(Key::Up), 0.05f);
  EXPECT_NEAR(input.axis("Vertical"), Input::kKeySensitivity * 0.05f, kTolerance);
  EXPECT_EQ(input.axis("Horizontal"), 0);
  step(pressing(Key::S), 0.f);  // a frame with no time passing does not move the value
  EXPECT_NEAR(input.axis("Vertical"), Input::kKeySensitivity * 0.05f, kTolerance);
}

TEST_F(InputAxes, GamepadButtonsSteerAndBActsAsBack) {
  step(pressing(Key::PadLeft));
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), -kRise, kTolerance);
  step(releasing(Key::PadLeft));
  step(pressing(Key::PadB));
  EXPECT_TRUE(input.keyDown(Key::PadB));
  EXPECT_TRUE(input.keyDown(Key::Back));
  EXPECT_TRUE(input.keyDown(Key::Escape));
  step(releasing(Key::PadB));
  EXPECT_TRUE(input.keyUp(Key::Escape));
}

TEST_F(InputAxes, StickHasDeadZoneAndNoSmoothing) {
  struct Case {
    float raw;
    float expected;
  };
  const Case cases[] = {{0.f, 0.f},     {0.1f, 0.f},      {-0.18f, 0.f}, {0.19f, 0.f},
                        {0.595f, 0.5f}, {-0.595f, -0.5f}, {1.f, 1.f},    {-1.f, -1.f}};
  for (const Case& c : cases) {
    step(stick(c.raw));
    EXPECT_NEAR(input.axis("LeftStickHorizontal"), c.expected, kTolerance) << "stick " << c.raw;
    EXPECT_NEAR(input.axisRaw("LeftStickHorizontal"), c.expected, kTolerance) << "stick " << c.raw;
  }
  EXPECT_EQ(input.axis("Vertical"), 0);  // the stick only drives horizontal axes

  InputFrame unplugged = stick(1.f);
  unplugged.gamepadConnected = false;
  step(unplugged);
  EXPECT_FALSE(input.gamepadConnected());
  EXPECT_EQ(input.axis("LeftStickHorizontal"), 0);
}

TEST_F(InputAxes, LargerMagnitudeOfKeysAndStickWins) {
  InputFrame frame = stick(-0.595f);
  frame.press(Key::Right);
  step(frame);
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), -0.5f, kTolerance);  // keys only at 0.24 yet
  EXPECT_EQ(input.axisRaw("LeftStickHorizontal"), 1);                 // raw keys are already at 1
  for (int i = 0; i < 2; ++i) step(stick(-0.595f));
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), 3 * kRise, kTolerance);
}

TEST_F(InputAxes, OverridesWinUntilCleared) {
  step(pressing(Key::Right));
  input.setAxisOverride("LeftStickHorizontal", -0.25f);
  input.setAxisOverride("Scripted", 0.5f);  // an override makes any name readable
  EXPECT_EQ(input.axis("LeftStickHorizontal"), -0.25f);
  EXPECT_EQ(input.axisRaw("LeftStickHorizontal"), -0.25f);
  EXPECT_EQ(input.axis("Scripted"), 0.5f);

  input.clearAxisOverride("LeftStickHorizontal");
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), kRise, kTolerance);
  input.clearAxisOverrides();
  EXPECT_EQ(input.axis("Scripted"), 0);
  EXPECT_EQ(problems.size(), 1u);  // the cleared name is unknown again
}

TEST_F(InputAxes, UnknownAxisReadsZeroAndIsReportedOnce) {
  EXPECT_EQ(input.axis("Jump"), 0);
  EXPECT_EQ(input.axisRaw("Jump"), 0);
  step();
  EXPECT_EQ(input.axis("Jump"), 0);
  EXPECT_EQ(input.axis("Fire"), 0);
  EXPECT_THAT(problems, ::testing::ElementsAre(::testing::HasSubstr("'Jump'"), ::testing::HasSubstr("'Fire'")));
}

TEST_F(InputAxes, VirtualAxesHoldTheirValueAcrossFrames) {
  EXPECT_EQ(input.virtualAxis("Horizontal"), 0);
  input.setVirtualAxis("Horizontal", -1);
  steps(3);
  EXPECT_EQ(input.virtualAxis("Horizontal"), -1);
  EXPECT_EQ(input.axis("Horizontal"), 0);  // separate from the named axis of the same name
  input.setVirtualAxis("Horizontal", 0);
  EXPECT_EQ(input.virtualAxis("Horizontal"), 0);
  EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace bb
