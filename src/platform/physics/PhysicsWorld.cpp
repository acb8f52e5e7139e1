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
};

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(&scene), _impl(std::make_unique<Impl>()) {
  // Bodies say for themselves whether they may sleep (PhysicsBody).
  _impl->world.SetAllowSleeping(true);
  _impl->world.SetContactListener(&_impl->recorder);
}

PhysicsWorld::~PhysicsWorld() {
  _impl->byObject.clear();
  _impl->bodies.clear();
}

bool PhysicsWorld::setLayers(std::vector<std::string> names,
                             const std::vector<std::pair<std::string, std::string>>& pairsThatDoNotCollide) {
  if (!_layers.set(std::move(names), pairsThatDoNotCollide)) return false;
  for (auto& body : _impl->bodies) body->refilterAll();
  return true;
}

void PhysicsWorld::setGravity(Vec2 gravity) { _impl->world.SetGravity({gravity.x, gravity.y}); }

size_t PhysicsWorld::bodyCount() const { return _impl->bodies.size(); }

PhysicsBody& PhysicsWorld::bodyFor(GameObject& object) {
  auto [it, added] = _impl->byObject.try_emplace(&object, nullptr);
  if (added) {
    _impl->bodies.push_back(std::make_unique<PhysicsBody>(*this, _impl->world, object));
    it->second = _impl->bodies.back().get();
  }
  return *it->second;
}

void PhysicsWorld::release(PhysicsBody& body) {
  _impl->byObject.erase(&body.object());
  auto& bodies = _impl->bodies;
  auto it = std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) { return b.get() == &body; });
  if (it != bodies.end()) bodies.erase(it);
}

void PhysicsWorld::fixedStep(float dt) {
  Impl& impl = *_impl;
  for (auto& body : impl.bodies) {
    if (body->enabled()) body->pushTransform();
  }
  impl.world.Step(dt, kVelocityIterations, kPositionIterations);
  for (auto& body : impl.bodies) body->writeBack();

  // Handlers run with the world unlocked and may make new bodies, or step
  // nothing; the next step records into the emptied list meanwhile.
  impl.batch.swap(impl.recorder.began);
  dispatchContacts(impl.batch);
  impl.batch.clear();
}

}  // namespace bb
