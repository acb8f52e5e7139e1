/*
 * Checks when the camera scrolls after the paddle and how it shakes. Small fixtures build the same
 * scene for different screen shapes, since the shape decides whether the field fits the view. The
 * shake tests start one by hand and step frames past its length, watching the position, the zoom
 * and the scene's list of running routines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "play/PlayFixture.h"

namespace bb::test {
namespace {

struct Widescreen : ::testing::Test, PlayFixture {
  Widescreen() : PlayFixture(2, {1920, 1080}) {}
  void SetUp() override { keepLevelRunning(); }
};
struct FourByThree : ::testing::Test, PlayFixture {
  FourByThree() : PlayFixture(2, {1024, 768}) {}
  void SetUp() override { keepLevelRunning(); }
};
struct MenuScene : ::testing::Test, PlayFixture {
  // Build index 1 in place of the 2 used for levels; the test relies on this to have no paddle to
  // follow.
  MenuScene() : PlayFixture(1, {1024, 768}) {}
};

TEST_F(Widescreen, AWideScreenShowsTheWholeFieldAndStandsStill) {
  open();
  pastCountDown();
  // Half the view's width: half its height, 10, times 1920 / 1080.
  EXPECT_NEAR(follow->horizontalSize, 17.78f, 0.01f);
  EXPECT_FALSE(follow->scrollingNeeded);
  // Holds the stick over so that the paddle travels; a camera that followed it would leave x 0.
  input.setAxisOverride("LeftStickHorizontal", 1);
  frames(60);
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));
}

TEST_F(FourByThree, ANarrowScreenFollowsThePaddleButStopsShortOfTheEdges) {
  open();
  pastCountDown();
  // Takes the ball out of play for the long run below. If it were lost on the way, the paddle
  // would be put back in the centre.
  ballInPlay()->dockBall();
  EXPECT_TRUE(follow->scrollingNeeded);
  EXPECT_NEAR(follow->horizontalSize, 13.333f, 0.001f);
  // Together with the half width of 13.333 this makes 16.65, so at its limit the view ends just
  // past the side wall's inner edge at 16.6.
  EXPECT_NEAR(follow->maxX, 3.3167f, 0.001f);
  EXPECT_FLOAT_EQ(follow->minX, -follow->maxX);

  input.setAxisOverride("LeftStickHorizontal", 1);
  frames(180);
  // The paddle's half width of 1.75 puts its edge at 16.5, a little short of the wall.
  EXPECT_FLOAT_EQ(paddleX(), 14.75f);
  EXPECT_NEAR(camera->transform().position().x, follow->maxX, 1e-3);
  EXPECT_EQ(camera->transform().position().y, 0);
  EXPECT_EQ(camera->transform().position().z, -10);

  input.setAxisOverride("LeftStickHorizontal", -1);
  frames(1);
  // Eases: a quarter of a second's worth of the gap per frame at most.
  const float x = camera->transform().position().x;
  EXPECT_LT(x, follow->maxX);
  EXPECT_GT(x, 0);
}

TEST_F(MenuScene, OutsideALevelThereIsNothingToFollow) {
  open();
  frames(2);
  // The flag is still true here, so the missing target is what keeps the camera from following.
  EXPECT_TRUE(follow->scrollingNeeded);
  EXPECT_EQ(follow->followTarget, nullptr);
}

TEST_F(Widescreen, AShakeStaysWithinItsStrengthThenFadesAndEndsWhereTheCameraWas) {
  open();
  frames(1);
  follow->shakeScreen(0.6f, 0.5f);
  float largest = 0;
  bool moved = false;
  for (int i = 0; i < 26; ++i) {  // the first 0.45 s: full strength
    frames(1);
    const Vec3 p = camera->transform().position();
    largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
    moved = moved || p.x != 0;
    EXPECT_EQ(p.z, -10);
  }
  EXPECT_LE(largest, 0.5f);
  EXPECT_GT(largest, 0.2f);
  EXPECT_TRUE(moved);
  // 46 frames in all, about 0.77 s, which is past the shake's 0.6 s.
  frames(20);
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));
  EXPECT_EQ(follow->OGoriginal, (Vec3{0, 0, -10}));
}

// What a still camera shows of the field's frame (the walls' outer edges,
// the top wall's top) is all a shaken one may show: it zooms in as it strays.
void expectShakenViewInsideStillView(PlayFixture& f) {
  f.open();
  f.frames(1);
  Camera& lens = *f.camera->getComponent<Camera>();
  const float still = lens.orthographicSize();
  const float aspect = static_cast<float>(f.services.screen.width) / static_cast<float>(f.services.screen.height);
  // On the wide screen the still view reaches 17.78 and that counts. On the tall one it is far
  // narrower than the field, so the limit is 17.2, up to which a shaken view may stray.
  const float stillHalfWidth = std::max(still * aspect, 17.2f);
  f.follow->shakeScreen(0.6f, 0.5f);
  for (int i = 0; i < 40; ++i) {
    f.frames(1);
    const Vec3 p = f.camera->transform().position();
    const float size = lens.orthographicSize();
    // Offset and half height share one budget: with a half height of 10 at rest, a shift of 0.3
    // leaves at most 9.7.
    EXPECT_LE(std::abs(p.y) + size, still + 1e-4f) << "frame " << i;
    EXPECT_LE(std::abs(p.x) + size * aspect, stillHalfWidth + 1e-4f) << "frame " << i;
  }
  // After 40 frames the shake is over, and the zoom must be back exactly, not nearly.
  EXPECT_EQ(lens.orthographicSize(), still);
}

struct Tall : ::testing::Test, PlayFixture {
  Tall() : PlayFixture(2, {720, 1280}) {}
  void SetUp() override { keepLevelRunning(); }
};

TEST_F(Widescreen, AShakenViewStaysInsideTheStillOne) { expectShakenViewInsideStillView(*this); }
TEST_F(Tall, AShakenViewStaysInsideTheStillOne) { expectShakenViewInsideStillView(*this); }

TEST_F(Widescreen, AShakeOfNoLengthPutsTheCameraBackAtOnce) {
  open();
  frames(1);
  follow->shakeScreen(0, 0.5f);
  EXPECT_EQ(camera->transform().position(), follow->OGoriginal);
  // No routine may be left behind, or it could move the camera again later.
  EXPECT_EQ(scene->routines().size(), 0u);
}

TEST_F(Widescreen, WhileTimeStandsStillAShakeGoesOnAtFullStrength) {
  open();
  frames(1);
  follow->shakeScreen(0.6f, 0.5f);
  services.time.timeScale = 0;
  // Two seconds of frames, far more than the shake's 0.6 s. It is still running afterwards because
  // its length is counted in game time, which stands still.
  frames(120);
  EXPECT_EQ(scene->routines().size(), 1u);
  EXPECT_NE(camera->transform().position(), (Vec3{0, 0, -10}));
  services.time.timeScale = 1;
  // With time running again, 40 frames give 0.67 s, enough for the whole 0.6 s that was still
  // left.
  frames(40);
  EXPECT_EQ(scene->routines().size(), 0u);
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));
}

}  // namespace
}  // namespace bb::test
