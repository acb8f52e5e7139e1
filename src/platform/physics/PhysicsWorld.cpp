#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactDispatch.h"
#include "platform/physics/PhysicsBody.h"

namespace bb {
namespace {

Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D& colliderOf(b2Fixture& fixture) { return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer); }

// Notes what began during the step; nothing may change the world from here.
class ContactRecorder : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override {
    b2Fixture& fa = *contact->GetFixtureA();
    b2Fixture& fb = *contact->GetFixtureB();
    BeganContact& event = began.emplace_back();
    event.a = &colliderOf(fa);
    event.b = &colliderOf(fb);
    event.sensor = fa.IsSensor() || fb.IsSensor();
    event.velocityA = fromB2(fa.GetBody()->GetLinearVelocity());
    event.velocityB = fromB2(fb.GetBody()->GetLinearVelocity());
    if (event.sensor) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    event.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < event.pointCount; ++i) event.points[static_cast<size_t>(i)] = fromB2(manifold.points[i]);
    event.normal = fromB2(manifold.normal);
  }

  std::vector<BeganContact> began;
};

}  // namespace

struct PhysicsWorld::Impl {
  // Declared first so it goes last: bodies leave it on the way out.
  b2World world{b2Vec2(0, 0)};
  ContactRecorder recorder;
  std::vector<BeganContact> batch;
  // In creation order, which keeps every step's work in a repeatable order.
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::unordered_map<const GameObject*, PhysicsBody*> byObject;
  // The bodies in Box2D's step, in creation order (its own list runs the
  // other way); the rest are parked.
  std::vector<PhysicsBody*> stepping;
  // Parked bodies moved by code since the last step.
  std::vector<PhysicsBody*> movedWhileParked;
  uint64_t nextSequence = 0;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(&scene), _impl(std::make_unique<Impl>()) {
  // Bodies say for themselves whether they may sleep (PhysicsBody).
  _impl->world.SetAllowSleeping(true);
  _impl->world.SetContactListener(&_impl->recorder);
}

PhysicsWorld::~PhysicsWorld() {
  _impl->stepping.clear();
  _impl->movedWhileParked.clear();
  _impl->byObject.clear();
  _impl->bodies.clear();
}

bool PhysicsWorld::setLayers(std::vector<std::string> names,
                             const std::vector<std::pair<std::string, std::string>>& pairsThatDoNotCollide) {
  if (!_layers.set(std::move(names), pairsThatDoNotCollide)) return false;
  for (auto& body : _impl->bodies) body->refilterAll();
  return true;
}

void PhysicsWorld::setGravity(Vec2 gravity) {
  _impl->world.SetGravity({gravity.x, gravity.y});
  for (auto& body : _impl->bodies) body->motionChanged();
}

size_t PhysicsWorld::bodyCount() const { return _impl->bodies.size(); }

std::vector<const GameObject*> PhysicsWorld::steppedObjects() const {
  std::vector<const GameObject*> objects;
  for (b2Body* b = _impl->world.GetBodyList(); b; b = b->GetNext()) {
    objects.push_back(&reinterpret_cast<const PhysicsBody*>(b->GetUserData().pointer)->object());
  }
  return objects;
}

PhysicsBody& PhysicsWorld::bodyFor(GameObject& object) {
  auto [it, added] = _impl->byObject.try_emplace(&object, nullptr);
  if (added) {
    auto& bodies = _impl->bodies;
    bodies.push_back(std::make_unique<PhysicsBody>(*this, _impl->world, object, _impl->nextSequence++));
    it->second = bodies.back().get();
    _impl->stepping.push_back(it->second);
  }
  return *it->second;
}

void PhysicsWorld::release(PhysicsBody& body) {
  _impl->byObject.erase(&body.object());
  std::erase(_impl->stepping, &body);
  std::erase(_impl->movedWhileParked, &body);
  auto& bodies = _impl->bodies;
  auto it = std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) { return b.get() == &body; });
  if (it != bodies.end()) bodies.erase(it);
}

void PhysicsWorld::unpark(PhysicsBody& body) {
  auto& stepping = _impl->stepping;
  auto newer = std::upper_bound(stepping.begin(), stepping.end(), body.sequence(),
                                [](uint64_t sequence, const PhysicsBody* b) { return sequence < b->sequence(); });
  body.unpark(newer == stepping.end() ? nullptr : &(*newer)->body());
  stepping.insert(newer, &body);
}

void PhysicsWorld::noteMovedWhileParked(PhysicsBody& body) { _impl->movedWhileParked.push_back(&body); }

void PhysicsWorld::fixedStep(float dt) {
  Impl& impl = *_impl;
  for (PhysicsBody* body : impl.movedWhileParked) body->catchUp();
  impl.movedWhileParked.clear();
  for (PhysicsBody* body : impl.stepping) {
    if (body->enabled()) body->pushTransform();
  }
  impl.world.Step(dt, kVelocityIterations, kPositionIterations);
  // Whatever is left with nothing to simulate sits out from the next step.
  size_t kept = 0;
  for (PhysicsBody* body : impl.stepping) {
    body->writeBack();
    if (body->idle()) {
      body->park();
    } else {
      impl.stepping[kept++] = body;
    }
  }
  impl.stepping.resize(kept);

  // Handlers run with the world unlocked and may make new bodies, or step
  // nothing; the next step records into the emptied list meanwhile.
  impl.batch.swap(impl.recorder.began);
  dispatchContacts(impl.batch);
  impl.batch.clear();
}

}  // namespace bb
