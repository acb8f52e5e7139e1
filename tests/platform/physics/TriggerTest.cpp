#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace bb::test {
namespace {

bool heard(Recorder& r, GameObject& from) {
  return std::any_of(r.triggers.begin(), r.triggers.end(), [&](Collider2D* c) { return &c->gameObject() == &from; });
}

// A bomb's blast area: a dynamic sensor, so that kinematic bricks count too.
GameObject& blastArea(PhysicsFixture& f, Vec2 at, float radius, bool enabled) {
  return f.spawn("blast", at, [&](GameObject& o) {
    o.addComponent<Rigidbody2D>();
    auto& circle = o.addComponent<CircleCollider2D>();
    circle.setRadius(radius);
    circle.setTrigger(true);
    circle.setEnabled(enabled);
  });
}

TEST(Triggers, EnabledOverBodiesAlreadyInsideReportsEachOnce) {
  PhysicsFixture f;
  GameObject& area = blastArea(f, {0, 0}, 3, false);
  GameObject& ball = f.ball("ball", {-1.5f, 0}, {});
  GameObject& wall = f.box("wall", {1.5f, 0}, {0.5f, 0.5f});
  GameObject& brick = f.box("brick", {0, 1.5f}, {1, 0.5f}, BodyType::Kinematic);
  GameObject& outside = f.box("outside", {0, -8}, {1, 0.5f}, BodyType::Kinematic);
  f.steps(2);
  EXPECT_EQ(recorder(area).events(), 0u);

  area.getComponent<CircleCollider2D>()->setEnabled(true);
  f.steps(1);
  Recorder& r = recorder(area);
  EXPECT_EQ(r.triggers.size(), 3u);
  for (GameObject* inside : {&ball, &wall, &brick}) {
    EXPECT_TRUE(heard(r, *inside)) << inside->name();
    ASSERT_EQ(recorder(*inside).triggers.size(), 1u) << inside->name();
    EXPECT_EQ(recorder(*inside).triggers[0], area.getComponent<CircleCollider2D>());
  }
  EXPECT_EQ(recorder(outside).events(), 0u);

  f.steps(5);  // staying inside is not entering again
  EXPECT_EQ(r.triggers.size(), 3u);

  // Switching the object off and on again counts as entering afresh.
  area.setActive(false);
  f.steps(1);
  area.setActive(true);
  f.steps(1);
  EXPECT_EQ(r.triggers.size(), 6u);
}

TEST(Triggers, ScalingTheAreaKeepsOverlapsAndFindsNewOnes) {
  PhysicsFixture f;
  GameObject& area = blastArea(f, {0, 0}, 1, true);
  GameObject& brick = f.box("brick", {2, 0}, {1, 1}, BodyType::Kinematic);  // near face at x = 1.5
  f.steps(1);
  EXPECT_EQ(recorder(area).events(), 0u);

  // A pulsing bomb: the scale changes every step while the brick stays covered.
  const float pulse[] = {2.f, 2.2f, 1.8f, 2.4f, 1.7f};
  for (float s : pulse) {
    area.transform().setLocalScale({s, s, 1});
    f.steps(1);
  }
  EXPECT_EQ(recorder(area).triggers.size(), 1u);
  EXPECT_TRUE(heard(recorder(area), brick));
  EXPECT_FLOAT_EQ(area.getComponent<CircleCollider2D>()->bounds().w, 2 * 1.7f);

  area.transform().setLocalScale({1, 1, 1});  // shrinks off the brick...
  f.steps(1);
  area.transform().setLocalScale({2, 2, 1});  // ...and grows over it again
  f.steps(1);
  EXPECT_EQ(recorder(area).triggers.size(), 2u);
}

}  // namespace
}  // namespace bb::test

namespace bb::test {
namespace {

// Bodies without a solid shape rest once they have stood still for a while;
// whatever meets them afterwards must still be heard, from either side.
TEST(Triggers, ATriggerThatHasRestedStillMeetsWhatArrives) {
  struct Case {
    const char* name;
    std::function<void(PhysicsFixture&, GameObject& area)> arrive;
  };
  const Case cases[] = {
      {"a kinematic paddle moved by code",
       [](PhysicsFixture& f, GameObject&) {
         GameObject& paddle = f.box("paddle", {0, -6}, {3, 0.5f}, BodyType::Kinematic);
         f.steps(1);
         paddle.transform().setPosition({0, 0, 0});
       }},
      {"a ball flying in",
       [](PhysicsFixture& f, GameObject&) {
         f.ball("ball", {0, -4}, {0, 20});
       }},
      {"the trigger itself moved onto a wall",
       [](PhysicsFixture& f, GameObject& area) {
         f.box("wall", {0, 6}, {1, 1});
         f.steps(1);
         area.transform().setPosition({0, 6, 0});
       }},
  };
  for (const Case& c : cases) {
    PhysicsFixture f;
    GameObject& area = blastArea(f, {0, 0}, 1, true);
    f.steps(100);  // two seconds standing still
    c.arrive(f, area);
    f.steps(25);
    EXPECT_EQ(recorder(area).triggers.size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace bb::test
