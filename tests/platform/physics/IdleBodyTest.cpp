#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace bb::test {
namespace {

using Objects = std::vector<const GameObject*>;

// A pooled object as the game keeps one: a dynamic body with its shape off.
GameObject& pooled(PhysicsFixture& f, const std::string& name, Vec2 at) {
  return f.spawn(name, at, [](GameObject& o) {
    o.addComponent<Rigidbody2D>();
    auto& box = o.addComponent<BoxCollider2D>();
    box.setSize({1, 1});
    box.setEnabled(false);
  });
}

// Box2D's step walks its bodies newest first, and that order decides which
// contacts are found and solved first: a body back from the pool must stand
// where it always stood, not at the head.
TEST(IdleBodies, SitOutOfTheStepAndComeBackToTheirPlace) {
  PhysicsFixture f;
  GameObject& a = f.ball("a", {0, 0}, {1, 0});
  GameObject& b = pooled(f, "b", {10, 0});
  GameObject& c = pooled(f, "c", {20, 0});
  GameObject& d = f.box("d", {0, -5}, {1, 1});
  GameObject& e = pooled(f, "e", {30, 0});
  f.steps(1);
  EXPECT_EQ(f.world().steppedObjects(), (Objects{&d, &a}));
  EXPECT_EQ(f.world().bodyCount(), 5u);

  c.getComponent<Collider2D>()->setEnabled(true);
  EXPECT_EQ(f.world().steppedObjects(), (Objects{&d, &c, &a}));
  body(e).setVelocity({0, 1});
  body(b).setVelocity({0, 1});
  EXPECT_EQ(f.world().steppedObjects(), (Objects{&e, &d, &c, &b, &a}));

  // Back at rest with no shape, they sit out again after the next step.
  c.getComponent<Collider2D>()->setEnabled(false);
  body(b).setVelocity({});
  f.steps(1);
  EXPECT_EQ(f.world().steppedObjects(), (Objects{&e, &d, &a}));
}

// Whatever brings a parked body back, it starts from where code last put its
// object, as a body that never left the step would: a motion moves it on from
// there, a shape meets what is there.
TEST(IdleBodies, ComeBackFromWhereTheirObjectWasPut) {
  struct Case {
    const char* name;
    std::function<void(PhysicsFixture&, GameObject&)> start;
    bool shaped;
  };
  auto enableShape = [](GameObject& o) { o.getComponent<Collider2D>()->setEnabled(true); };
  const Case cases[] = {
      {"given a velocity",
       [](PhysicsFixture&, GameObject& o) {
         body(o).setVelocity({0, 10});
       },
       false},
      {"pushed",
       [](PhysicsFixture&, GameObject& o) {
         body(o).addForce({0, 500});
       },
       false},
      {"given gravity",
       [](PhysicsFixture& f, GameObject& o) {
         body(o).setGravityScale(1);  // no gravity in the world yet: still idle
         f.world().setGravity({0, 40});
       },
       false},
      {"given a shape over the floor", [&](PhysicsFixture&, GameObject& o) { enableShape(o); }, true},
      {"given a shape after a spell inactive",
       [&](PhysicsFixture& f, GameObject& o) {
         o.setActive(false);
         o.transform().setPosition({0, 3, 0});
         f.steps(1);
         o.transform().setPosition({0, 1.5f, 0});
         o.setActive(true);
         enableShape(o);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    GameObject& floor = f.box("floor", {0, 0}, {4, 2});
    GameObject& pickup = pooled(f, "pickup", {20, 20});
    f.steps(1);
    ASSERT_EQ(f.world().steppedObjects(), (Objects{&floor}));

    // Moved by code while parked: once before a step, once just before it
    // comes back (it still has to be found there).
    pickup.transform().setPosition({0, 6, 0});
    f.steps(1);
    pickup.transform().setPosition({0, 1.5f, 0});
    c.start(f, pickup);
    f.steps(10);
    EXPECT_EQ(f.world().steppedObjects().size(), 2u);
    EXPECT_NEAR(position(pickup).x, 0, 1e-3f);
    if (c.shaped) {
      ASSERT_EQ(recorder(floor).contacts.size(), 1u);
      EXPECT_EQ(recorder(floor).contacts[0].otherObject, &pickup);
    } else {
      EXPECT_GT(position(pickup).y, 2.f);
    }
  }
}

}  // namespace
}  // namespace bb::test
