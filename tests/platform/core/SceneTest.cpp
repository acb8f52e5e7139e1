/*
 * Covers scene lookups, instantiation, transform arithmetic, random ranges and the enable and
 * disable hooks. Each scene test builds its own CoreFixture, makes objects through it, and checks
 * results by address or by counters. No frames are advanced, so what is checked follows directly
 * from the calls made.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace bb::test {
namespace {

// Carries no data; the lookups need only its type and its address.
struct Marker : Component {};

TEST(SceneLookup, FindByTagIsStableAndSeesActiveObjectsOnly) {
  CoreFixture f;
  GameObject& first = f.make("one", "Ball");
  GameObject& second = f.make("two", "Ball");
  GameObject& third = f.make("three", "Ball");
  f.make("other", "Player");
  second.setActive(false);
  EXPECT_EQ(f.scene->findWithTag("Ball"), &first);
  // Matches come in creation order with the inactive second object left out. Once the first is
  // switched off as well, the single lookup moves on to the third.
  EXPECT_EQ(f.scene->findAllWithTag("Ball"), (std::vector<GameObject*>{&first, &third}));
  first.setActive(false);
  EXPECT_EQ(f.scene->findWithTag("Ball"), &third);
  EXPECT_EQ(f.scene->findWithTag("Nope"), nullptr);
  EXPECT_EQ(f.scene->find("three"), &third);
  EXPECT_EQ(f.scene->find("two"), nullptr);
}

TEST(SceneLookup, FindComponentAndChildren) {
  CoreFixture f;
  GameObject& parent = f.make("parent");
  GameObject& child = f.make("Smoke Trail");
  child.transform().setParent(&parent.transform());
  Marker& m = child.addComponent<Marker>();
  EXPECT_EQ(f.scene->findComponent<Marker>(), &m);
  EXPECT_EQ(parent.getComponentsInChildren<Marker>(), std::vector<Marker*>{&m});
  EXPECT_EQ(parent.transform().findChild("Smoke Trail"), &child.transform());
  parent.setActive(false);
  // The child itself was never switched off; its parent's state alone hides it from the component
  // lookup below.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(f.scene->findComponent<Marker>(), nullptr);
}

TEST(SceneLookup, InstantiateGoesThroughTheContentLayer) {
  CoreFixture f;
  // With no instantiator set, the scene cannot build anything and answers null, so callers have to
  // be ready for that.
  EXPECT_EQ(f.scene->instantiate("ball", {}), nullptr);
  // The function does the whole job, including placing the object before runCreate, so that
  // creation hooks would already see the final position and rotation.
  f.scene->setInstantiator([](Scene& s, std::string_view name, Vec3 pos, Vec3 rot) {
    GameObject& o = s.createObject(std::string(name), "Ball");
    o.transform().setPosition(pos);
    o.transform().setEulerAngles(rot);
    o.runCreate();
    return &o;
  });
  GameObject* made = f.scene->instantiate("ball", {0, 15, 0}, {0, 0, 90});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), (Vec3{0, 15, 0}));
  EXPECT_EQ(f.scene->findWithTag("Ball"), made);
}

TEST(TransformMath, ChildrenFollowParentsAndTranslateUsesOwnAxes) {
  CoreFixture f;
  GameObject& parent = f.make("p");
  GameObject& child = f.make("c");
  child.transform().setParent(&parent.transform());
  child.transform().setLocalPosition({1, 0, 0});
  parent.transform().setPosition({5, 5, 0});
  parent.transform().setEulerAngles({0, 0, 90});
  // The parent's quarter turn about z carries the child's local (1, 0, 0) to (0, 1, 0), and adding
  // the parent's (5, 5, 0) gives (5, 6, 0). The comparison allows a small error because the
  // rotation is computed in floating point.
  const Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.y, 6, 1e-5);

  GameObject& brick = f.make("brick");
  brick.transform().setEulerAngles({0, 0, 90});
  // The step follows the brick's own x axis, which points along world y after the quarter turn.
  brick.transform().translate({1, 0, 0});
  EXPECT_NEAR(brick.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(brick.transform().position().y, 1, 1e-5);
  const uint64_t rev = brick.transform().revision();
  // Moves the transform without raising its revision, so code that compares revisions does not see
  // a pose from physics as a change.
  brick.transform().setPhysicsPose({3, 3}, 0);
  EXPECT_EQ(brick.transform().revision(), rev);
  EXPECT_EQ(brick.transform().position(), (Vec3{3, 3, 0}));
}

TEST(RandomStreams, RangesAndSeeds) {
  // Streams a and b share a seed and must agree draw for draw, while c only has to differ from
  // them somewhere.
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int32_t x = a.range(0, 250);
    EXPECT_EQ(x, b.range(0, 250));
    differs |= x != c.range(0, 250);
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 250);
    const float y = a.range(-7.5f, -5.f);
    // The result is not needed, but b must draw whenever a does, or the two would be out of step
    // in the next round.
    b.range(-7.5f, -5.f);
    EXPECT_GE(y, -7.5f);
    // The float range may return its upper end, whereas the integer range above stops short of it.
    EXPECT_LE(y, -5.f);
  }
  EXPECT_TRUE(differs);
  // An empty integer range gives back its lower bound.
  EXPECT_EQ(a.range(3, 3), 3);
  // All ten values of a small range come up.
  std::vector<int> seen(10);
  // The upper bound is exclusive, so the index stays within the ten slots. At about 50 draws per
  // value, a missing one would point to a skewed range, and the fixed seed makes the outcome
  // repeatable.
  for (int i = 0; i < 500; ++i) ++seen[a.range(0, 10)];
  for (int count : seen) EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace bb::test

namespace bb::test {
namespace {

// Counts calls instead of noting that they happened, so a hook that fires twice for one change is
// caught.
struct EnableCounter : Component {
  int enables = 0, disables = 0;
  void onEnable() override { ++enables; }
  void onDisable() override { ++disables; }
};

TEST(Activation, DeactivatingAnObjectDisablesItAndItsActiveChildrenOnce) {
  CoreFixture f;
  GameObject& parent = f.make("parent");
  GameObject& child = f.make("child");
  GameObject& sleeper = f.make("sleeper");
  child.transform().setParent(&parent.transform());
  sleeper.transform().setParent(&parent.transform());
  auto& p = parent.addComponent<EnableCounter>();
  auto& c = child.addComponent<EnableCounter>();
  auto& s = sleeper.addComponent<EnableCounter>();
  sleeper.setActive(false);
  // Creating the parent also creates and enables its active child, which never gets a runCreate of
  // its own. The sleeper is already off and is passed over.
  parent.runCreate();
  EXPECT_EQ(s.enables, 0);
  parent.setActive(false);
  EXPECT_EQ(p.disables, 1);
  EXPECT_EQ(c.disables, 1);
  EXPECT_EQ(s.disables, 0);
  parent.setActive(true);
  // One enable came from creation and the second from switching the parent back on.
  EXPECT_EQ(p.enables, 2);
  EXPECT_EQ(c.enables, 2);
  EXPECT_EQ(s.enables, 0);
  sleeper.setActive(true);
  EXPECT_EQ(s.enables, 1);  // created late: its creation runs now
}

}  // namespace
}  // namespace bb::test
