// One fixed physics step of a field like the game's: balls bouncing inside
// the walls among kinematic bricks, with pooled pickups and blast areas
// (dynamic sensors) parked outside the field.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace bb {
namespace {

// Builds a complete scene for each benchmark call and then times single calls of fixedStep on its
// physics world. The Field constructor places walls, bricks, balls and sensors in that order, and
// both benchmarks draw on the same layout. Setup sits before the state loop, so it isn't measured.
// The second benchmark also moves some sensors through the raw pointers kept in Field.
constexpr int kBalls = 15;
constexpr int kBrickColumns = 20;
constexpr int kBrickRows = 10;
constexpr int kParkedSensors = 35;
constexpr float kBallSpeed = 10;

struct Field {
  Services services;
  // The initialiser passes services on, so services must stay declared above scene: members are
  // built in declaration order and destroyed in reverse.
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("bench", 0, services);
  std::vector<GameObject*> bombs;

  GameObject& object(const std::string& name, Vec2 at) {
    GameObject& o = scene->createObject(name);
    o.transform().setPosition({at.x, at.y, 0});
    return o;
  }

  void wall(Vec2 at, Vec2 size) {
    GameObject& o = object("wall", at);
    o.addComponent<BoxCollider2D>().setSize(size);
    o.runCreate();
  }

  Field() {
    // Walls are one unit thick, which puts their inner faces at x = ±16.6 and y = ±10.
    wall({-17.1f, 0}, {1, 22});
    wall({17.1f, 0}, {1, 22});
    wall({0, 10.5f}, {36, 1});
    wall({0, -10.5f}, {36, 1});

    for (int row = 0; row < kBrickRows; ++row) {
      for (int column = 0; column < kBrickColumns; ++column) {
        // Centres run from x -15.2 to 15.2 and y 1.5 to 7.8; the spacing leaves a 0.1 gap between
        // neighbours.
        GameObject& o = object("brick", {-15.2f + column * 1.6f, 1.5f + row * 0.7f});
        o.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
        o.addComponent<BoxCollider2D>().setSize({1.5f, 0.6f});
        o.runCreate();
      }
    }

    for (int i = 0; i < kBalls; ++i) {
      GameObject& o = object("ball", {-14.f + i * 2.f, -6.f + (i % 3)});
      auto& body = o.addComponent<Rigidbody2D>();
      body.setBullet(true);
      body.setFreezeRotation(true);
      // Angles go from 0.4 to 2.5 radians, so every ball starts upwards, towards the bricks.
      const float angle = 0.4f + 0.15f * static_cast<float>(i);
      body.setVelocity({kBallSpeed * std::cos(angle), kBallSpeed * std::sin(angle)});
      auto& circle = o.addComponent<CircleCollider2D>();
      circle.setRadius(0.25f);
      circle.setFriction(0);
      circle.setBounciness(1);
      // With full bounciness and a zero threshold, slow contacts bounce as well.
      circle.setRestitutionThreshold(0);
      o.runCreate();
    }

    for (int i = 0; i < kParkedSensors; ++i) {
      // Rows of seven: i = 34 lands at x 58, y 2, still well beyond the right wall.
      GameObject& o = object("parked", {40.f + (i % 7) * 3.f, -10.f + (i / 7) * 3.f});
      o.addComponent<Rigidbody2D>();
      auto& circle = o.addComponent<CircleCollider2D>();
      circle.setTrigger(true);
      o.runCreate();
      bombs.push_back(&o);
    }
  }

  PhysicsWorld& world() { return scene->system<PhysicsWorld>(); }
};

void BM_FieldStep(benchmark::State& state) {
  Field field;
  PhysicsWorld& world = field.world();
  for (int i = 0; i < 50; ++i) world.fixedStep(Time::kFixedStep);  // let the balls spread out
  for (auto _ : state) world.fixedStep(Time::kFixedStep);
}
BENCHMARK(BM_FieldStep)->Repetitions(15)->ReportAggregatesOnly(true);

// As above with 20 of the parked sensors brought in as bombs whose blast
// areas pulse (a scale change on every step) among the bricks.
void BM_FieldStepPulsingBombs(benchmark::State& state) {
  Field field;
  PhysicsWorld& world = field.world();
  for (int i = 0; i < 20; ++i) {
    // The 20 used here must not exceed kParkedSensors, which sets the size of bombs.
    field.bombs[static_cast<size_t>(i)]->transform().setPosition({-14.f + i * 1.5f, 0.5f + (i % 4) * 2.f, 0});
  }
  int step = 0;
  for (auto _ : state) {
    // Swings between 0.7 and 1.3, one cycle taking about 12.6 steps.
    const float scale = 1.f + 0.3f * std::sin(static_cast<float>(step++) * 0.5f);
    for (int i = 0; i < 20; ++i) field.bombs[static_cast<size_t>(i)]->transform().setLocalScale({scale, scale, 1});
    world.fixedStep(Time::kFixedStep);
  }
}
BENCHMARK(BM_FieldStepPulsingBombs)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bb
