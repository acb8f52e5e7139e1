/*
 * Gives the input tests an Input to step by hand, with no real clock or devices, and short
 * builders for frames holding a single event. Anything logged during a test ends up in problems.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace bb::test {

// Drives an Input frame by frame at 50 frames per second and collects what
// it reports.
class InputTest : public ::testing::Test {
 public:
  static constexpr float kFrame = 0.02f;

 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    _previousSink = setLogSink([this](std::string_view message) { problems.emplace_back(message); });
  }
  void TearDown() override { setLogSink(_previousSink); }

  void step(const InputFrame& frame = {}, float dt = kFrame) { input.update(frame, dt); }
  void steps(int count) {
    for (int i = 0; i < count; ++i) step();
  }
  static InputFrame pressing(Key k) {
    InputFrame f;
    f.press(k);
    return f;
  }
  static InputFrame releasing(Key k) {
    InputFrame f;
    f.release(k);
    return f;
  }
  static InputFrame stick(float x) {
    InputFrame f;
    // Needed besides the value: the stick of an unconnected pad reads as zero.
    f.gamepadConnected = true;
    f.gamepadLeftX = x;
    return f;
  }

  Input input;
  std::vector<std::string> problems;

 private:
  LogSink _previousSink;
};

}  // namespace bb::test
