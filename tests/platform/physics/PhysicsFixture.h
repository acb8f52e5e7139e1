#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Contact2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace bb::test {

// Keeps every contact and trigger entry its object receives; `react` runs
// after each one is noted, with the other object.
struct Recorder : Component {
  std::vector<Contact2D> contacts;
  std::vector<Collider2D*> triggers;
  std::function<void(GameObject& self, GameObject& other, Collider2D& otherCollider)> react;

  void onContactBegin(const Contact2D& contact) override {
    contacts.push_back(contact);
    if (react) react(gameObject(), *contact.otherObject, *contact.otherCollider);
  }
  void onTriggerEnter(Collider2D& other) override {
    triggers.push_back(&other);
    if (react) react(gameObject(), other.gameObject(), other);
  }
  size_t events() const { return contacts.size() + triggers.size(); }
};

struct PhysicsFixture {
  Services services;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("physics", 0, services);

  PhysicsWorld& world() { return scene->system<PhysicsWorld>(); }

  // An object at `position` with the parts `build` adds and a Recorder,
  // created (and so in the world) when this returns.
  GameObject& spawn(const std::string& name, Vec2 position, const std::function<void(GameObject&)>& build) {
    GameObject& object = scene->createObject(name);
    object.transform().setPosition({position.x, position.y, 0});
    build(object);
    object.addComponent<Recorder>();
    object.runCreate();
    return object;
  }

  // The game's ball: a fast, perfectly bouncy circle that never slows down.
  GameObject& ball(const std::string& name, Vec2 position, Vec2 velocity, float radius = 0.25f) {
    return spawn(name, position, [&](GameObject& o) {
      auto& body = o.addComponent<Rigidbody2D>();
      body.setBullet(true);
      body.setFreezeRotation(true);
      body.setVelocity(velocity);
      auto& circle = o.addComponent<CircleCollider2D>();
      circle.setRadius(radius);
      circle.setFriction(0);
      circle.setBounciness(1);
      circle.setRestitutionThreshold(0);
    });
  }

  // A box; without a body type it stands on a static body of its own.
  GameObject& box(const std::string& name, Vec2 position, Vec2 size, std::optional<BodyType> type = std::nullopt,
                  bool trigger = false) {
    return spawn(name, position, [&](GameObject& o) {
      if (type) o.addComponent<Rigidbody2D>().setBodyType(*type);
      auto& box = o.addComponent<BoxCollider2D>();
      box.setSize(size);
      box.setTrigger(trigger);
    });
  }

  void steps(int n) {
    scene->runStarts();
    for (int i = 0; i < n; ++i) {
      scene->runPhysicsHooks();
      world().fixedStep(Time::kFixedStep);
    }
  }
};

inline Recorder& recorder(GameObject& object) { return *object.getComponent<Recorder>(); }
inline Rigidbody2D& body(GameObject& object) { return *object.getComponent<Rigidbody2D>(); }
inline Vec2 position(GameObject& object) { return object.transform().position().xy(); }

}  // namespace bb::test
