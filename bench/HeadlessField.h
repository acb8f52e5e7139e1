// A headless field like the game's, for the frame benchmarks: balls held at
// a fixed speed by a physics-step hook, 200 standing bricks and the walls,
// parked pickups and bombs (dynamic sensors waiting in their pool), and 150
// pooled objects (particle effects and sprites) that sit idle, as they do
// between bursts.
#pragma once
#include <algorithm>
#include <memory>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace bb::bench {

// Keeps a ball at 10 units per second vertically, as the game's balls are.
class SteadyBall : public Behaviour {
 public:
  static void describe(ClassBuilder<SteadyBall>&) {}
  void onCreate() override { _body = gameObject().getComponent<Rigidbody2D>(); }
  void onPhysicsStep() override {
    Vec2 v = _body->velocity();
    v.x = std::clamp(v.x, -10.f, 10.f);
    if (v.y != 0) v.y = v.y > 0 ? 10.f : -10.f;
    _body->setVelocity(v);
  }

 private:
  Rigidbody2D* _body = nullptr;
};

// A pooled pickup waiting for a brick, as the game's are: its frame hook
// does nothing until it is in use, so it switches its hooks off meanwhile.
class ParkedPickup : public Behaviour {
 public:
  static void describe(ClassBuilder<ParkedPickup>&) {}
  void onCreate() override { setHooksOn(inUse); }
  void onFrame() override {
    if (!inUse) return;
    transform().translate({0, -0.1f, 0});
  }
  bool inUse = false;
};

struct FieldShape {
  int balls = 15;
  int parkedPickups = 35;
  // Parked as the game's pools park them: shape, sprite and per-frame hooks
  // off.
  bool pickupBehaviours = false;
};

struct Field {
  static constexpr int kBricks = 200;
  static constexpr int kPooled = 150;
  static constexpr int kWalls = 3;

  Services services;
  Input input;
  RecordingAudioDevice audio{services.time};
  std::unique_ptr<Scene> scene;
  FrameLoop loop;

  explicit Field(FieldShape shape = {}) {
    if (!Registry::global().byName("SteadyBall")) Registry::global().add<SteadyBall>("SteadyBall");
    if (!Registry::global().byName("ParkedPickup")) Registry::global().add<ParkedPickup>("ParkedPickup");
    services.input = &input;
    services.audio = &audio;
    scene = std::make_unique<Scene>("bench", 2, services);
    wall({-16.9f, 0}, {0.6f, 22});
    wall({16.9f, 0}, {0.6f, 22});
    wall({0, 9.7f}, {34.4f, 0.6f});
    for (int row = 0; row < 10; ++row) {
      for (int col = 0; col < 20; ++col) {
        GameObject& brick = scene->createObject("brick", "Green Block");
        brick.transform().setPosition({-15.2f + col * 1.6f, 8.5f - row * 0.9f, 0});
        brick.addComponent<SpriteRenderer>();
        brick.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
        brick.addComponent<BoxCollider2D>().setSize({1.5f, 0.8f});
        brick.runCreate();
      }
    }
    for (int i = 0; i < shape.balls; ++i) {
      GameObject& ball = scene->createObject("ball", "Ball");
      ball.transform().setPosition({-14.f + i * 2.f, -4.f + (i % 3), 0});
      auto& body = ball.addComponent<Rigidbody2D>();
      body.setBullet(true);
      body.setVelocity({(i % 2 ? 6.f : -6.f), 10.f});
      auto& circle = ball.addComponent<CircleCollider2D>();
      circle.setRadius(0.35f);
      circle.setFriction(0);
      circle.setBounciness(1);
      circle.setRestitutionThreshold(0);
      ball.addComponent<SpriteRenderer>();
      ball.addComponent<SteadyBall>();
      ball.runCreate();
    }
    for (int i = 0; i < shape.parkedPickups; ++i) {
      GameObject& parked = scene->createObject("pickup", "Bomb");
      parked.transform().setPosition({15.f + (i % 100), 15.f + 2.f * (i / 100), 0});
      parked.addComponent<Rigidbody2D>();
      auto& trigger = parked.addComponent<BoxCollider2D>();
      trigger.setTrigger(true);
      if (shape.pickupBehaviours) {
        // As the game's pickup and bomb templates: shape and sprite off
        // until a brick takes it out of the pool.
        trigger.setEnabled(false);
        parked.addComponent<SpriteRenderer>().setEnabled(false);
        parked.addComponent<ParkedPickup>();
      }
      parked.runCreate();
    }
    for (int i = 0; i < kPooled; ++i) {  // idle effects and digits
      GameObject& pooled = scene->createObject("pooled", i < 63 ? "Wall Hit" : "number0");
      pooled.transform().setPosition({100, 100, 100});
      if (i < 63) {
        auto& effect = pooled.addComponent<ParticleSystem>();
        effect.setPlayOnAwake(false);
        effect.setLooping(false);
      } else {
        pooled.addComponent<SpriteRenderer>();
      }
      pooled.runCreate();
    }
    frame();  // everything starts
  }

  void wall(Vec2 at, Vec2 size) {
    GameObject& w = scene->createObject("wall", "Left Wall");
    w.transform().setPosition({at.x, at.y, 0});
    auto& box = w.addComponent<BoxCollider2D>();
    box.setSize(size);
    box.setFriction(0);
    box.setBounciness(1);
    w.runCreate();
  }

  void frame(float dt = 1.f / 60.f) {
    input.update({}, dt);
    loop.advance(*scene, services, dt);
    audio.clearEvents();
  }
};

}  // namespace bb::bench
