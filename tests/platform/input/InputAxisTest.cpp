#include <gmock/gmock.h>

#include "InputTestSupport.h"

namespace bb {
namespace {

using InputAxes = test::InputTest;
constexpr float kTolerance = 1e-5f;

TEST_F(InputAxes, KeysRampUpAtSensitivityAndFallBackAtGravity) {
  step(pressing(Key::Right));
  steps(9);  // held for 0.2 s
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), 0.6f, kTolerance);
  EXPECT_EQ(input.axisRaw("LeftStickHorizontal"), 1);

  steps(10);  // saturates at 1
  EXPECT_EQ(input.axis("LeftStickHorizontal"), 1);

  step(releasing(Key::Right));
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), 0.94f, kTolerance);
  EXPECT_EQ(input.axisRaw("LeftStickHorizontal"), 0);
  steps(15);
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), 0.04f, kTolerance);
  step();
  EXPECT_EQ(input.axis("LeftStickHorizontal"), 0);  // stops at rest, does not overshoot
}

TEST_F(InputAxes, ReversingDirectionSnapsThroughZero) {
  step(pressing(Key::D));
  steps(9);
  ASSERT_NEAR(input.axis("Horizontal"), 0.6f, kTolerance);

  InputFrame reverse;
  reverse.release(Key::D);
  reverse.press(Key::A);
  step(reverse);
  EXPECT_NEAR(input.axis("Horizontal"), -0.06f, kTolerance);

  // Both directions held cancel out and fall back at gravity, without a snap.
  step(pressing(Key::Right));
  EXPECT_NEAR(input.axis("Horizontal"), 0.0f, kTolerance);
  EXPECT_EQ(input.axisRaw("Horizontal"), 0);
}

TEST_F(InputAxes, SmoothingFollowsRealTimeAndKeysOfEachAxis) {
  step(pressing(Key::Up), 0.1f);
  EXPECT_NEAR(input.axis("Vertical"), 0.3f, kTolerance);
  EXPECT_EQ(input.axis("Horizontal"), 0);
  step(pressing(Key::S), 0.f);  // a frame with no time passing does not move the value
  EXPECT_NEAR(input.axis("Vertical"), 0.3f, kTolerance);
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
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), -0.5f, kTolerance);  // keys only at 0.06 yet
  EXPECT_EQ(input.axisRaw("LeftStickHorizontal"), 1);                 // raw keys are already at 1
  for (int i = 0; i < 9; ++i) step(stick(-0.595f));
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), 0.6f, kTolerance);
}

TEST_F(InputAxes, OverridesWinUntilCleared) {
  step(pressing(Key::Right));
  input.setAxisOverride("LeftStickHorizontal", -0.25f);
  input.setAxisOverride("Scripted", 0.5f);  // an override makes any name readable
  EXPECT_EQ(input.axis("LeftStickHorizontal"), -0.25f);
  EXPECT_EQ(input.axisRaw("LeftStickHorizontal"), -0.25f);
  EXPECT_EQ(input.axis("Scripted"), 0.5f);

  input.clearAxisOverride("LeftStickHorizontal");
  EXPECT_NEAR(input.axis("LeftStickHorizontal"), 0.06f, kTolerance);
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
