/*
 * Holds a body's settings in fields and passes them to the object's PhysicsBody once there is one.
 * Setters store the value first, so they work before the first enable as well as after it.
 * onEnable gets the body from the scene's PhysicsWorld and attaches to it; from then on the
 * velocity getters ask Box2D and no longer read the fields.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace bb {

std::optional<BodyType> parseBodyType(std::string_view name) {
  if (name == "Dynamic") return BodyType::Dynamic;
  if (name == "Kinematic") return BodyType::Kinematic;
  if (name == "Static") return BodyType::Static;
  return std::nullopt;
}

Rigidbody2D::~Rigidbody2D() {
  if (_body) _body->detach(*this);
}

void Rigidbody2D::onEnable() {
  if (!_body) scene().system<PhysicsWorld>().bodyFor(gameObject()).attach(*this);
  _body->refreshEnabled();
}

void Rigidbody2D::onDisable() {
  // The body stays attached, so the next onEnable skips bodyFor and only refreshes.
  if (_body) _body->refreshEnabled();
}

void Rigidbody2D::setBodyType(BodyType type) {
  if (_type == type) return;
  _type = type;
  if (!_body) return;
  // Box2D keeps the velocity across a type change only for moving types.
  _velocity = velocity();
  // Both velocities are read before applyRigidbody because the getters ask the live body, and
  // Box2D zeroes it when it turns static.
  _angularVelocity = angularVelocity();
  _body->applyRigidbody();
}

void Rigidbody2D::setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

void Rigidbody2D::setMass(float mass) {
  _mass = mass;
  if (_body) _body->applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
  _gravityScale = scale;
  if (!_body) return;
  _body->body().SetGravityScale(scale);
  _body->motionChanged();
}

void Rigidbody2D::setLinearDamping(float damping) {
  _linearDamping = damping;
  if (_body) _body->body().SetLinearDamping(damping);
}

void Rigidbody2D::setAngularDamping(float damping) {
  _angularDamping = damping;
  if (_body) _body->body().SetAngularDamping(damping);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  if (!_body) return;
  _body->body().SetFixedRotation(freeze);
  _body->applyMass();  // Box2D recomputes the mass from the shapes here
}

void Rigidbody2D::setBullet(bool bullet) {
  _bullet = bullet;
  if (_body) _body->body().SetBullet(bullet);
}

Vec2 Rigidbody2D::velocity() const {
  if (!_body) return _velocity;
  const b2Vec2 v = _body->body().GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
  _velocity = velocity;
  if (!_body) return;
  // Only a nonzero velocity calls startMoving; setting zero still reaches Box2D and motionChanged.
  if (velocity != Vec2{}) _body->startMoving();
  _body->body().SetLinearVelocity({velocity.x, velocity.y});
  _body->motionChanged();
}

float Rigidbody2D::angularVelocity() const {
  // Box2D works in radians per second, so a body turning at pi reads as 180 here.
  return _body ? _body->body().GetAngularVelocity() / kDegToRad : _angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (!_body) return;
  if (degreesPerSecond != 0) _body->startMoving();
  _body->body().SetAngularVelocity(degreesPerSecond * kDegToRad);
  _body->motionChanged();
}

void Rigidbody2D::addForce(Vec2 force) {
  // Box2D clears the accumulated force after every step.
  if (!_body) return;
  _body->joinStep();
  // The true wakes a sleeping body, which would otherwise ignore the force.
  _body->body().ApplyForceToCenter({force.x, force.y}, true);
}

}  // namespace bb
