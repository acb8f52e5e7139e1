/*
 * Checks how rigid bodies, colliders and collision layers behave as the physics world is stepped.
 * Each test builds its objects in a PhysicsFixture, advances it by whole fixed steps, and reads
 * velocities, transforms or the events kept by each object's recorder. Transforms and bodies
 * influence each other both ways: moves by code reach the body, and simulated motion is written
 * back to the transform. The layer tests change the world's table of pairs that must not meet.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"

namespace bb::test {
namespace {

constexpr float kEps = 1e-4f;

// Pushes on its body during every physics step for as long as it is asked to.
struct Thruster : Component {
  Vec2 force;
  int stepsLeft = 0;
  void onPhysicsStep() override {
    // Expects a Rigidbody2D on the same object. The counter drops on every step, even below zero,
    // so a new push is started by assigning stepsLeft, not by adding to it.
    if (stepsLeft-- > 0) gameObject().getComponent<Rigidbody2D>()->addForce(force);
  }
};

TEST(Bodies, ForceActsForOneStepOnTheGivenMass) {
  PhysicsFixture f;
  // The shape's area would make a mass of about 12.6; the body's own mass counts.
  GameObject& rocket = f.spawn("rocket", {}, [](GameObject& o) {
    o.addComponent<Rigidbody2D>().setMass(2);
    o.addComponent<CircleCollider2D>().setRadius(2);
    o.addComponent<Thruster>().force = {10, -4};
  });
  Thruster& thruster = *rocket.getComponent<Thruster>();
  // The speed gained in one step is force / mass * step time. At 0.02 s a step that is 10 / 2 *
  // 0.02 = 0.1 across and -4 / 2 * 0.02 = -0.04 down.
  const Vec2 kick{10.f / 2 * Time::kFixedStep, -4.f / 2 * Time::kFixedStep};

  thruster.stepsLeft = 1;
  f.steps(1);
  EXPECT_NEAR(body(rocket).velocity().x, kick.x, kEps);
  EXPECT_NEAR(body(rocket).velocity().y, kick.y, kEps);
  f.steps(3);  // no force since: the velocity holds
  EXPECT_NEAR(body(rocket).velocity().x, kick.x, kEps);

  // Only the first two of the four steps push. With the earlier one that makes three kicks, so a
  // force must not linger into the next step.
  thruster.stepsLeft = 2;
  f.steps(4);
  EXPECT_NEAR(body(rocket).velocity().x, 3 * kick.x, kEps);
  EXPECT_NEAR(body(rocket).velocity().y, 3 * kick.y, kEps);
}

// The ball waits on the paddle as a kinematic body and is launched dynamic.
TEST(Bodies, SwitchingKindKeepsVelocityAndMass) {
  PhysicsFixture f;
  GameObject& wall = f.box("wall", {3, 0}, {1, 4});
  GameObject& ball = f.ball("ball", {0, 0}, {});
  Rigidbody2D& rb = body(ball);
  rb.setMass(2);
  rb.setKinematic(true);
  EXPECT_TRUE(rb.isKinematic());
  ball.transform().setPosition({2.5f, 0, 0});  // carried into the wall: kinematic meets no static body
  f.steps(2);
  EXPECT_EQ(recorder(ball).events(), 0u);

  // Taken off the wall before it turns dynamic, so the one contact counted below comes from the
  // flight.
  ball.transform().setPosition({0, 0, 0});
  rb.setVelocity({5, 0});
  rb.setKinematic(false);
  EXPECT_NEAR(rb.velocity().x, 5, kEps);
  rb.addForce({100, 0});
  f.steps(1);
  // The push adds 100 / 2 * 0.02 = 1, giving 6. This holds only if the mass of 2 set before both
  // switches is still in force.
  EXPECT_NEAR(rb.velocity().x, 5 + 100.f / 2 * Time::kFixedStep, kEps);
  // 30 steps are 0.6 s, or up to 3.6 units at speed 6: enough to cover the 2.5 units to the wall's
  // near face and bounce back.
  f.steps(30);
  ASSERT_EQ(recorder(ball).contacts.size(), 1u);
  EXPECT_EQ(recorder(ball).contacts[0].otherObject, &wall);
  EXPECT_LT(rb.velocity().x, 0.f);
}

TEST(Bodies, CodeMovesTeleportAndPhysicsMovesDoNotCountAsCode) {
  PhysicsFixture f;
  // Lying flat, the bar reaches only 0.1 above its centre, short of the sensor's lower edge at
  // 1.4. Upright it reaches 2.
  GameObject& bar = f.box("bar", {0, 0}, {4, 0.2f}, BodyType::Dynamic);
  GameObject& sensor = f.box("sensor", {0, 1.5f}, {0.2f, 0.2f}, std::nullopt, true);
  GameObject& far = f.box("far", {8, 0}, {0.2f, 0.2f}, std::nullopt, true);
  f.steps(2);
  EXPECT_EQ(recorder(sensor).events(), 0u);

  // Turned upright by code, the bar reaches the sensor above it.
  bar.transform().setEulerAngles({0, 0, 90});
  f.steps(1);
  EXPECT_EQ(recorder(sensor).triggers.size(), 1u);
  EXPECT_NEAR(bar.transform().rotationZ(), 90, 1e-3f);

  // Moved by code, it is found at its new place by the next step.
  bar.transform().setPosition({8, 0, 0});
  f.steps(1);
  EXPECT_EQ(recorder(far).triggers.size(), 1u);
  EXPECT_NEAR(position(bar).x, 8, kEps);

  // A moving body writes its pose back without looking like a move by code.
  body(bar).setVelocity({0, 5});
  // Taken after setVelocity, so that only the ten steps lie between the two readings.
  const uint64_t revision = bar.transform().revision();
  f.steps(10);
  // 10 steps * 0.02 s * 5 units per second = 1.
  EXPECT_NEAR(position(bar).y, 1, 1e-3f);
  EXPECT_EQ(bar.transform().revision(), revision);
}

TEST(Bodies, KinematicBodiesFollowTheirVelocityAndCarryChildren) {
  PhysicsFixture f;
  GameObject& platform = f.box("platform", {0, 0}, {2, 0.5f}, BodyType::Kinematic);
  GameObject& rider = f.box("rider", {0, 1}, {0.5f, 0.5f});
  rider.transform().setParent(&platform.transform());
  // Waits where the rider arrives after 50 steps of 0.02 s at speed 5. Its lower edge at 0.9 is
  // above the platform's top at 0.25, so it is the rider that touches it.
  GameObject& marker = f.box("marker", {5, 1}, {0.2f, 0.2f}, BodyType::Dynamic, true);
  body(platform).setVelocity({5, 0});
  f.steps(50);
  EXPECT_NEAR(position(platform).x, 5, 1e-3f);
  // The static child moved with its parent, so its body did too.
  EXPECT_NEAR(position(rider).x, 5, 1e-3f);
  EXPECT_TRUE(std::any_of(recorder(marker).triggers.begin(), recorder(marker).triggers.end(),
                          [&](Collider2D* c) { return &c->gameObject() == &rider; }));
}

TEST(Bodies, AKinematicBodyAtRestTurnsWhenGivenASpin) {
  PhysicsFixture f;
  GameObject& spinner = f.box("spinner", {0, 0}, {2, 0.5f}, BodyType::Kinematic);
  // Lets the body stand still for a while first, so the spin has to take effect on one that was
  // idle.
  f.steps(5);
  body(spinner).setAngularVelocity(90);
  f.steps(50);  // one second
  EXPECT_NEAR(spinner.transform().rotationZ(), 90, 0.1f);
  EXPECT_NEAR(body(spinner).angularVelocity(), 90, 1e-3f);
}

TEST(Bodies, BoundsFollowPlacementScaleAndOffset) {
  struct Case {
    const char* name;
    Vec2 position;
    float rotation;
    Vec2 scale;
    Rect expected;
  };
  // The box is 2 x 1 with its centre 1.5 to the right, and a Rect starts at its lowest x and y.
  // Placed at (3, 4) the centre is (4.5, 4), so the corner is (3.5, 3.5). Scaling by 2 doubles
  // offset and width, giving x = 3 - 2 = 1, and the negative y scale still yields a positive
  // height. A quarter turn moves the centre to (0, 1.5) and swaps width and height.
  const Case boxes[] = {
      {"placed", {3, 4}, 0, {1, 1}, {3.5f, 3.5f, 2, 1}},
      {"scaled", {0, 0}, 0, {2, -1}, {1, -0.5f, 4, 1}},
      {"turned", {0, 0}, 90, {1, 1}, {-0.5f, 0.5f, 1, 2}},
  };
  for (const Case& c : boxes) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    GameObject& o = f.spawn("box", c.position, [](GameObject& obj) {
      auto& box = obj.addComponent<BoxCollider2D>();
      box.setSize({2, 1});
      box.setOffset({1.5f, 0});
    });
    o.transform().setEulerAngles({0, 0, c.rotation});
    o.transform().setLocalScale({c.scale.x, c.scale.y, 1});
    // No step has run, so the bounds must follow the transform without waiting for the simulation.
    const Rect r = o.getComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(r.x, c.expected.x, kEps);
    EXPECT_NEAR(r.y, c.expected.y, kEps);
    EXPECT_NEAR(r.w, c.expected.w, kEps);
    EXPECT_NEAR(r.h, c.expected.h, kEps);
  }
  PhysicsFixture f;
  GameObject& round = f.spawn("round", {1, 1}, [](GameObject& o) { o.addComponent<CircleCollider2D>(); });
  round.transform().setLocalScale({0.5f, 3, 1});  // the larger axis scales the radius
  // The 3 x 3 result means a radius of 1.5, which is 0.5 scaled by 3. Around the centre (1, 1) the
  // corner is 1 - 1.5 = -0.5.
  EXPECT_EQ(round.getComponent<CircleCollider2D>()->bounds(), (Rect{-0.5f, -0.5f, 3, 3}));
}

TEST(Layers, PairsSetApartPassThroughEachOther) {
  PhysicsFixture f;
  // The second list names the pairs that do not meet; pairs left out of it do.
  ASSERT_TRUE(f.world().setLayers({"Ball", "Brick", "Pickup"}, {{"Ball", "Pickup"}}));
  GameObject& ball = f.ball("ball", {0, 0}, {});
  ball.getComponent<Collider2D>()->setLayer("Ball");
  auto zone = [&](const char* name, Vec2 at, const char* layer) {
    GameObject& o = f.box(name, at, {1, 1}, std::nullopt, true);
    o.getComponent<Collider2D>()->setLayer(layer);
    return &o;
  };
  GameObject* pickup = zone("pickup", {0, 0}, "Pickup");
  GameObject* brick = zone("brick", {0.5f, 0}, "Brick");
  // Default is usable without being listed in the table.
  GameObject* plain = zone("plain", {-0.5f, 0}, "Default");
  f.steps(1);
  EXPECT_EQ(recorder(*pickup).events(), 0u);
  EXPECT_EQ(recorder(*brick).events(), 1u);
  EXPECT_EQ(recorder(*plain).events(), 1u);

  // Changing the table refilters colliders already in the world.
  ASSERT_TRUE(f.world().setLayers({"Ball", "Brick", "Pickup"}, {}));
  // Nothing has moved: the new event comes from an overlap that was there all along.
  f.steps(1);
  EXPECT_EQ(recorder(*pickup).events(), 1u);
}

TEST(Layers, BadTablesAndNamesAreReported) {
  std::vector<std::string> problems;
  const LogSink previous = setLogSink([&](std::string_view m) { problems.emplace_back(m); });
  std::vector<std::string> seventeen;
  for (int i = 0; i < 17; ++i) seventeen.push_back("L" + std::to_string(i));
  struct Case {
    const char* name;
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> pairs;
  };
  // Default takes a place of its own, so sixteen further names make seventeen layers and are
  // refused as well.
  const Case cases[] = {
      {"too many", seventeen, {}},
      {"sixteen besides Default", {seventeen.begin(), seventeen.begin() + 16}, {}},
      {"repeated", {"Ball", "Ball"}, {}},
      {"unknown pair", {"Ball"}, {{"Ball", "Nope"}}},
  };
  PhysicsFixture f;
  // A valid table to start from. Each refused call below must leave it whole: the same names, with
  // Default (0) and Ball (1) still apart.
  ASSERT_TRUE(f.world().setLayers({"Ball"}, {{"Ball", "Default"}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    problems.clear();
    EXPECT_FALSE(f.world().setLayers(c.names, c.pairs));
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(f.world().layers().names(), (std::vector<std::string>{"Default", "Ball"}));
    EXPECT_FALSE(f.world().layers().collide(0, 1));
  }

  problems.clear();
  GameObject& stray = f.box("stray", {}, {1, 1});
  stray.getComponent<Collider2D>()->setLayer("Ghost");
  // Stops the test here if nothing was reported, since the next line reads the first entry.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("Ghost"), std::string::npos);
  // The sink writes to the local vector, so it is replaced before that vector goes out of scope.
  setLogSink(previous);
}

}  // namespace
}  // namespace bb::test
