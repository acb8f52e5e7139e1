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
