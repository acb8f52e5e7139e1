#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/FrameLoop.h"

namespace bb::test {
namespace {

constexpr float kEps = 1e-3f;

TEST(Contacts, BallBouncesOffAStaticBoxAndBothSidesHear) {
  PhysicsFixture f;
  GameObject& floor = f.box("floor", {0, 0}, {4, 1});  // top face at y = 0.5
  GameObject& ball = f.ball("ball", {0, 2}, {0, -10}, 0.5f);
  FrameLoop loop;
  for (int i = 0; i < 20; ++i) loop.advance(*f.scene, f.services, Time::kFixedStep);

  ASSERT_EQ(recorder(ball).contacts.size(), 1u);
  const Contact2D& hit = recorder(ball).contacts[0];
  EXPECT_EQ(hit.collider, ball.getComponent<CircleCollider2D>());
  EXPECT_EQ(hit.otherCollider, floor.getComponent<BoxCollider2D>());
  EXPECT_EQ(hit.otherObject, &floor);
  ASSERT_EQ(hit.pointCount, 1);
  EXPECT_NEAR(hit.points[0].x, 0, kEps);
  EXPECT_NEAR(hit.points[0].y, 0.5f, 0.05f);
  EXPECT_NEAR(hit.normal.x, 0, kEps);  // from the floor towards the ball
  EXPECT_NEAR(hit.normal.y, 1, kEps);
  EXPECT_NEAR(hit.relativeVelocity.y, -10, kEps);

  ASSERT_EQ(recorder(floor).contacts.size(), 1u);
  const Contact2D& seen = recorder(floor).contacts[0];
  EXPECT_EQ(seen.otherObject, &ball);
  EXPECT_NEAR(seen.normal.y, -1, kEps);
  EXPECT_NEAR(seen.relativeVelocity.y, 10, kEps);

  // Restitution 1 with no threshold: the full speed comes back, and the
  // transform follows the body up.
  EXPECT_NEAR(body(ball).velocity().x, 0, kEps);
  EXPECT_NEAR(body(ball).velocity().y, 10, kEps);
  EXPECT_GT(position(ball).y, 3.f);
}

TEST(Contacts, MovingBoxAgainstAWallReportsBothFacePoints) {
  PhysicsFixture f;
  GameObject& wall = f.box("wall", {16.6f, 0}, {1, 20});
  GameObject& crate = f.box("crate", {14, 0}, {1, 1}, BodyType::Dynamic);
  body(crate).setVelocity({10, 0});
  f.steps(30);

  ASSERT_EQ(recorder(crate).contacts.size(), 1u);
  ASSERT_EQ(recorder(wall).contacts.size(), 1u);
  const Contact2D& hit = recorder(crate).contacts[0];
  EXPECT_EQ(hit.otherObject, &wall);
  ASSERT_EQ(hit.pointCount, 2);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(hit.points[static_cast<size_t>(i)].x, 16.1f, 0.05f);
  EXPECT_NEAR(std::abs(hit.points[0].y - hit.points[1].y), 1.f, 0.05f);
  EXPECT_NEAR(hit.normal.x, -1, kEps);
  EXPECT_NEAR(recorder(wall).contacts[0].normal.x, 1, kEps);
  EXPECT_LT(position(crate).x, 16.1f - 0.45f);  // stopped by the wall
}

// Switching a wall off in either way lets the ball through without a word;
// switching it back on stops the next ball.
TEST(Contacts, SwitchedOffWallMakesNoContacts) {
  struct Case {
    const char* name;
    std::function<void(GameObject&, bool)> setOn;
  };
  const Case cases[] = {
      {"collider disabled", [](GameObject& o, bool on) { o.getComponent<BoxCollider2D>()->setEnabled(on); }},
      {"object deactivated", [](GameObject& o, bool on) { o.setActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    GameObject& wall = f.box("wall", {0, 0}, {1, 4});
    c.setOn(wall, false);
    GameObject& first = f.ball("first", {-3, 0}, {10, 0});
    f.steps(30);
    EXPECT_EQ(recorder(first).events(), 0u);
    EXPECT_EQ(recorder(wall).events(), 0u);
    EXPECT_GT(position(first).x, 1.f);

    c.setOn(wall, true);
    GameObject& second = f.ball("second", {-3, 1}, {10, 0});
    f.steps(30);
    EXPECT_EQ(recorder(second).contacts.size(), 1u);
    EXPECT_LT(position(second).x, 0.f);
  }
}

// Events of one step go out in order; a handler that switches off an object
// or collider drops that one's later events, not the other side of its own.
TEST(Contacts, HandlerSwitchingOffTheOtherDropsItsLaterEvents) {
  struct Case {
    const char* name;
    std::function<void(GameObject& other, Collider2D& otherCollider)> switchOff;
  };
  const Case cases[] = {
      {"object deactivated", [](GameObject& other, Collider2D&) { other.setActive(false); }},
      {"collider disabled", [](GameObject&, Collider2D& collider) { collider.setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    // Two static trigger zones; a crate appears over both at once.
    GameObject& left = f.box("left", {-0.5f, 0}, {1, 1}, std::nullopt, true);
    GameObject& right = f.box("right", {0.5f, 0}, {1, 1}, std::nullopt, true);
    for (GameObject* zone : {&left, &right}) {
      recorder(*zone).react = [&](GameObject&, GameObject& other, Collider2D& collider) {
        c.switchOff(other, collider);
      };
    }
    GameObject& crate = f.box("crate", {0, 0}, {0.5f, 0.5f}, BodyType::Dynamic);
    f.steps(3);
    EXPECT_EQ(recorder(left).events() + recorder(right).events(), 1u);
    EXPECT_LE(recorder(crate).events(), 1u);
  }
}

TEST(Contacts, BrickSwitchingItselfOffStillLetsTheBallHear) {
  PhysicsFixture f;
  GameObject& brick = f.box("brick", {0, 3}, {2, 1}, BodyType::Kinematic);
  recorder(brick).react = [](GameObject& self, GameObject&, Collider2D&) { self.setActive(false); };
  GameObject& ball = f.ball("ball", {0, 0}, {0, 10});
  f.steps(30);
  EXPECT_EQ(recorder(brick).contacts.size(), 1u);
  EXPECT_EQ(recorder(ball).contacts.size(), 1u);
  EXPECT_FALSE(brick.activeSelf());
  EXPECT_LT(body(ball).velocity().y, 0.f);  // the bounce itself was solved in the step
}

}  // namespace
}  // namespace bb::test
