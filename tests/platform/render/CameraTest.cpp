/*
 * Checks the arithmetic that links screen pixels to world units, and which camera a scene treats
 * as its main one. Each mapping case holds one pixel and the world point under it, and is run in
 * both directions, so a slip in either conversion shows. Pixels count down from the top left while
 * world y points up, hence the opposite signs in the two columns.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Camera.h"

namespace bb::test {
namespace {

struct ScreenCase {
  const char* what;
  Screen screen;
  Vec2 cameraAt;
  Vec2 pixel;
  Vec2 world;
};

class CameraMapping : public ::testing::TestWithParam<ScreenCase> {};

// Size 10: the screen is 20 units tall whatever its shape; the width follows
// the aspect (35.56 units at 16:9, 26.67 at 4:3).
TEST_P(CameraMapping, ScreenAndWorldMapBothWays) {
  const ScreenCase& c = GetParam();
  RenderFixture f;
  f.services.screen = c.screen;
  Camera& camera = f.camera(10);
  camera.transform().setPosition({c.cameraAt.x, c.cameraAt.y, -10});

  const Vec2 world = camera.screenToWorld(c.pixel);
  EXPECT_NEAR(world.x, c.world.x, 1e-3f);
  EXPECT_NEAR(world.y, c.world.y, 1e-3f);
  const Vec2 pixel = camera.worldToScreen(c.world);
  EXPECT_NEAR(pixel.x, c.pixel.x, 1e-2f);
  EXPECT_NEAR(pixel.y, c.pixel.y, 1e-2f);
}

// The scale is the screen height over 20. At 1024x768 that is 38.4 pixels a unit, so pixel (256,
// 576), 256 left of the centre and 192 below it, lands at (-6.67, -5). With the camera at (3, -2)
// on 800x600, the bottom middle pixel is 300 / 30 = 10 units under it, at y = -12.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CameraMapping,
    ::testing::Values(ScreenCase{"wide_centre", {1280, 720}, {0, 0}, {640, 360}, {0, 0}},
                      ScreenCase{"wide_top_left", {1280, 720}, {0, 0}, {0, 0}, {-160.f / 9, 10}},
                      ScreenCase{"wide_bottom_right", {1280, 720}, {0, 0}, {1280, 720}, {160.f / 9, -10}},
                      ScreenCase{"wide_wall", {1920, 1080}, {0, 0}, {960 + 16.6f * 54, 540}, {16.6f, 0}},
                      ScreenCase{"square_top_left", {1024, 768}, {0, 0}, {0, 0}, {-40.f / 3, 10}},
                      ScreenCase{"square_quarter", {1024, 768}, {0, 0}, {256, 576}, {-20.f / 3, -5}},
                      ScreenCase{"moved_camera", {800, 600}, {3, -2}, {400, 600}, {3, -12}}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(CameraView, VisibleRectFollowsTheShapeAndSize) {
  RenderFixture f;
  f.services.screen = {1024, 768};
  Camera& camera = f.camera(5);
  // Size 5 makes 10 units of height, so 768 / 10 = 76.8 pixels a unit and 1024 / 76.8 = 13.33
  // units of width. The rect's x and y are its lowest corner, not its centre.
  const Rect r = camera.view().worldRect();
  EXPECT_NEAR(r.x, -20.f / 3, 1e-4f);
  EXPECT_NEAR(r.y, -5, 1e-4f);
  EXPECT_NEAR(r.w, 40.f / 3, 1e-4f);
  EXPECT_NEAR(r.h, 10, 1e-4f);
  EXPECT_FLOAT_EQ(camera.view().pixelsPerUnit(), 76.8f);

  const Vec3 through = camera.worldToScreen(Vec3{0, 0, 7});
  EXPECT_FLOAT_EQ(through.z, 7);  // depth passes through untouched
}

TEST(CameraMain, PrefersTheMainFlagAndSkipsInactiveCameras) {
  RenderFixture f;
  EXPECT_EQ(Camera::main(*f.scene), nullptr);
  // Without the flag this camera is picked only while no active flagged one exists: alone at
  // first, and again while `main` is switched off.
  Camera& overlay = f.camera();
  overlay.setMain(false);
  EXPECT_EQ(Camera::main(*f.scene), &overlay);  // the only one there is
  Camera& main = f.camera();
  EXPECT_EQ(Camera::main(*f.scene), &main);
  main.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(*f.scene), &overlay);
  main.gameObject().setActive(true);
  EXPECT_EQ(Camera::main(*f.scene), &main);
}

}  // namespace
}  // namespace bb::test
