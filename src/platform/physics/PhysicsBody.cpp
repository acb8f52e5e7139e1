#include "platform/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/StepList.h"

namespace bb {
namespace {

// A shape scaled to nothing still needs an area for Box2D's mass sums.
constexpr float kMinExtent = 0.001f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

Vec2 scaleOf(const GameObject& object) {
  const Vec3 s = object.transform().lossyScale();
  return {s.x, s.y};
}

// A kinematic body that is not moving behaves as a static one, and Box2D
// gives every awake non-static body an island (with its timers) each step:
// standing bricks and a paddle moved by code are held as static until
// something gives them a velocity.
b2BodyType toB2(BodyType type, Vec2 velocity, float angularVelocity) {
  switch (type) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return velocity == Vec2{} && angularVelocity == 0 ? b2_staticBody : b2_kinematicBody;
    case BodyType::Static:
      break;
  }
  return b2_staticBody;
}

// Writes the collider's geometry into a shape of the matching kind; the
// fixture keeps its vertex count, which is what makes reshaping in place safe.
void writeShape(const ColliderShape& shape, b2Shape& out) {
  if (shape.kind == ColliderShape::Kind::Box) {
    static_cast<b2PolygonShape&>(out).SetAsBox(std::max(shape.halfExtents.x, kMinExtent),
                                               std::max(shape.halfExtents.y, kMinExtent), toB2(shape.center), 0);
  } else {
    auto& circle = static_cast<b2CircleShape&>(out);
    circle.m_p = toB2(shape.center);
    circle.m_radius = std::max(shape.radius, kMinExtent);
  }
}

// Wakes every sleeping body whose shapes may touch the box: Box2D only
// looks at a pair while one of its bodies is awake and not static.
class Waker : public b2QueryCallback {
 public:
  explicit Waker(const b2Body& self) : _self(&self) {}
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* other = fixture->GetBody();
    if (other != _self && !other->IsAwake()) other->SetAwake(true);
    return true;
  }

 private:
  const b2Body* _self;
};

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, b2World& b2world, GameObject& object, uint64_t sequence)
    : _world(&world), _object(&object), _sequence(sequence) {
  const Transform& t = object.transform();
  _revision = t.revision();
  _scale = scaleOf(object);
  _position = t.position().xy();
  _angle = t.rotationZ() * kDegToRad;
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = toB2(_position);
  def.angle = _angle;
  def.enabled = object.activeInHierarchy();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _body = b2world.CreateBody(&def);
  updateSleeping();
}

PhysicsBody::~PhysicsBody() {
  // Only reached with components left when the world itself goes first.
  if (_rigidbody) _rigidbody->_body = nullptr;
  for (Collider2D* c : _colliders) {
    c->_body = nullptr;
    c->_fixture = nullptr;
  }
  b2World& world = *_body->GetWorld();
  if (_parked) {
    _object->transform().setWatcher(nullptr);
    putBackIntoStep(world, *_body, nullptr);  // where it goes no longer matters
  }
  world.DestroyBody(_body);
}

void PhysicsBody::attach(Rigidbody2D& rigidbody) {
  assert(!_rigidbody && "one Rigidbody2D per object");
  _rigidbody = &rigidbody;
  rigidbody._body = this;
  applyRigidbody();
}

void PhysicsBody::detach(Rigidbody2D& rigidbody) {
  if (_rigidbody != &rigidbody) return;
  rigidbody._body = nullptr;
  _rigidbody = nullptr;
  _body->SetType(b2_staticBody);
  if (_colliders.empty()) _world->release(*this);  // destroys this
}

void PhysicsBody::attach(Collider2D& collider) {
  _colliders.push_back(&collider);
  collider._body = this;
  if (collider.enabled()) createFixture(collider);
}

void PhysicsBody::detach(Collider2D& collider) {
  destroyFixture(collider);
  collider._body = nullptr;
  std::erase(_colliders, &collider);
  applyMass();
  if (_colliders.empty() && !_rigidbody) _world->release(*this);  // destroys this
}

void PhysicsBody::applyRigidbody() {
  if (!_rigidbody) return;
  const Rigidbody2D& rb = *_rigidbody;
  _body->SetType(toB2(rb._type, rb._velocity, rb._angularVelocity));
  _body->SetGravityScale(rb._gravityScale);
  _body->SetLinearDamping(rb._linearDamping);
  _body->SetAngularDamping(rb._angularDamping);
  _body->SetFixedRotation(rb._freezeRotation);
  _body->SetBullet(rb._bullet);
  _body->SetLinearVelocity(toB2(rb._velocity));
  _body->SetAngularVelocity(rb._angularVelocity * kDegToRad);
  applyMass();
  motionChanged();
}

void PhysicsBody::startMoving() {
  if (_rigidbody && _rigidbody->_type == BodyType::Kinematic && _body->GetType() == b2_staticBody) {
    _body->SetType(b2_kinematicBody);
  }
}

void PhysicsBody::applyMass() {
  if (!_rigidbody || _body->GetType() != b2_dynamicBody) return;
  // Box2D spreads the shapes' density over the body; keep that distribution
  // (for the inertia) and scale it to the mass the content asked for.
  _body->ResetMassData();
  b2MassData data;
  _body->GetMassData(&data);
  const float mass = _rigidbody->_mass;
  if (data.mass > 0) {
    data.I *= mass / data.mass;
  } else {
    data = b2MassData{};
  }
  data.mass = mass;
  _body->SetMassData(&data);
}

void PhysicsBody::createFixture(Collider2D& collider) {
  joinStep();
  b2PolygonShape box;
  b2CircleShape circle;
  const ColliderShape shape = collider.shape(_scale);
  b2Shape& b2shape = shape.kind == ColliderShape::Kind::Box ? static_cast<b2Shape&>(box) : circle;
  writeShape(shape, b2shape);
  b2FixtureDef def;
  def.shape = &b2shape;
  def.density = 1;
  def.friction = collider._friction;
  def.restitution = collider._bounciness;
  def.restitutionThreshold = collider._restitutionThreshold;
  def.isSensor = collider._trigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider._fixture = _body->CreateFixture(&def);
  updateSleeping();
  updateFilter(collider);
  applyMass();
}

void PhysicsBody::destroyFixture(Collider2D& collider) {
  if (!collider._fixture) return;
  _body->DestroyFixture(collider._fixture);
  collider._fixture = nullptr;
  updateSleeping();
}

// Only a body without a solid shape (triggers only, or none: a pooled
// pickup waiting with its collider off) may sleep: it pushes nothing and is
// pushed by nothing, so resting it changes nobody's motion, and a pool's
// parked objects then cost the step nothing. Everything else stays awake,
// as if sleeping were off.
void PhysicsBody::updateSleeping() {
  bool solid = false;
  for (b2Fixture* f = _body->GetFixtureList(); f && !solid; f = f->GetNext()) solid = !f->IsSensor();
  _body->SetSleepingAllowed(!solid);
}

void PhysicsBody::wake() {
  if (!_body->IsEnabled()) return;
  _body->SetAwake(true);
  Waker waker(*_body);
  b2World& world = *_body->GetWorld();
  for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) world.QueryAABB(&waker, f->GetAABB(0));
}

void PhysicsBody::rebuildFixture(Collider2D& collider) {
  destroyFixture(collider);
  if (collider.enabled()) {
    createFixture(collider);
  } else {
    applyMass();
  }
}

void PhysicsBody::updateShape(Collider2D& collider) {
  if (!collider._fixture) return;
  writeShape(collider.shape(_scale), *collider._fixture->GetShape());
  applyMass();
  syncPose();  // moves the broad-phase boxes to the new extent
}

void PhysicsBody::updateMaterial(Collider2D& collider) {
  b2Fixture* fixture = collider._fixture;
  if (!fixture) return;
  fixture->SetFriction(collider._friction);
  fixture->SetRestitution(collider._bounciness);
  fixture->SetRestitutionThreshold(collider._restitutionThreshold);
  // Contacts mix their material once, when they are made.
  for (b2ContactEdge* edge = _body->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
    contact->ResetFriction();
    contact->ResetRestitution();
    contact->ResetRestitutionThreshold();
  }
}

void PhysicsBody::updateFilter(Collider2D& collider) {
  if (!collider._fixture) return;
  const CollisionLayers& layers = _world->layers();
  int index = layers.indexOf(collider._layer);
  if (index < 0) {
    logProblem("physics: " + _object->name() + ": unknown collision layer \"" + collider._layer +
               "\", using \"Default\"");
    index = 0;
  }
  b2Filter filter;
  filter.categoryBits = layers.categoryBits(index);
  filter.maskBits = layers.maskBits(index);
  collider._fixture->SetFilterData(filter);
  syncPose();  // so that pairs it may now make are looked for at the next step
}

void PhysicsBody::refilterAll() {
  for (Collider2D* c : _colliders) updateFilter(*c);
}

bool PhysicsBody::enabled() const { return _body->IsEnabled(); }

void PhysicsBody::refreshEnabled() {
  const bool active = _object->activeInHierarchy();
  if (active == _body->IsEnabled()) return;
  if (active) pushTransform();
  _body->SetEnabled(active);
  if (active) wake();
}

void PhysicsBody::pushTransform() {
  const Transform& t = _object->transform();
  if (t.revision() == _revision) return;
  _revision = t.revision();
  const Vec2 scale = scaleOf(*_object);
  bool reshaped = false;
  if (scale != _scale) {
    _scale = scale;
    for (Collider2D* c : _colliders) {
      if (!c->_fixture) continue;
      writeShape(c->shape(_scale), *c->_fixture->GetShape());
      reshaped = true;
    }
    if (reshaped) applyMass();
  }
  const Vec2 position = t.position().xy();
  const float angle = t.rotationZ() * kDegToRad;
  const bool moved = position != _position || angle != _angle;
  _position = position;
  _angle = angle;
  if (moved || reshaped) syncPose();
}

void PhysicsBody::syncPose() {
  // Also refreshes the fixtures' broad-phase boxes; contacts carry on, and
  // new pairs are looked for at the start of the next step. Moved by code,
  // the body and whatever it may now touch are looked at in that step.
  _body->SetTransform(toB2(_position), _angle);
  wake();
}

bool PhysicsBody::idle() const {
  if (_body->GetFixtureList()) return false;
  const b2Vec2 v = _body->GetLinearVelocity();
  if (v.x != 0 || v.y != 0 || _body->GetAngularVelocity() != 0) return false;
  const b2Vec2 g = _body->GetWorld()->GetGravity();
  return _body->GetType() != b2_dynamicBody || _body->GetGravityScale() == 0 || (g.x == 0 && g.y == 0);
}

void PhysicsBody::park() {
  takeOutOfStep(*_body->GetWorld(), *_body);
  _parked = true;
  _object->transform().setWatcher(this);
}

void PhysicsBody::unpark(b2Body* ahead) {
  putBackIntoStep(*_body->GetWorld(), *_body, ahead);
  _parked = false;
  _object->transform().setWatcher(nullptr);
}

void PhysicsBody::joinStep() {
  if (_parked) _world->unpark(*this);
}

void PhysicsBody::motionChanged() {
  if (_parked && !idle()) joinStep();
}

void PhysicsBody::transformMoved() {
  if (_movedWhileParked) return;
  _movedWhileParked = true;
  _world->noteMovedWhileParked(*this);
}

// In the step, a moved body is teleported at the next step (which also
// tells Box2D to look for new contacts); out of it, the same happens, only
// for the few that moved.
void PhysicsBody::catchUp() {
  _movedWhileParked = false;
  if (_parked && _body->IsEnabled()) pushTransform();
}

void PhysicsBody::writeBack() {
  if (_body->GetType() == b2_staticBody || !_body->IsEnabled() || !_body->IsAwake()) return;
  const Vec2 position = fromB2(_body->GetPosition());
  const float angle = _body->GetAngle();
  if (position == _position && angle == _angle) return;
  _position = position;
  _angle = angle;
  _object->transform().setPhysicsPose(position, angle / kDegToRad);
}

}  // namespace bb
