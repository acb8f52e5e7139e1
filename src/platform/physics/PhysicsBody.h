#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class b2Body;
class b2World;

namespace bb {

class Collider2D;
class GameObject;
class PhysicsWorld;
class Rigidbody2D;

// One object's Box2D body and the physics components that shape it. Owned by
// the PhysicsWorld; the components hold a plain pointer back. Every call here
// runs outside the Box2D step (handlers are only called after it).
//
// A body with nothing to simulate (idle: no shape, at rest, no gravity on it),
// such as a pooled pickup waiting with its collider off, is taken out of
// Box2D's step after a step and kept whole, so that a level's pools cost the
// step nothing; it goes back in, at its old place, before it is given a shape
// or a motion. Out of the step it still follows its object as it did.
class PhysicsBody final : private TransformWatcher {
 public:
  // `sequence` is the body's place in the creation order.
  PhysicsBody(PhysicsWorld& world, b2World& b2world, GameObject& object, uint64_t sequence);
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;
  ~PhysicsBody();

  GameObject& object() const { return *_object; }
  b2Body& body() const { return *_body; }
  uint64_t sequence() const { return _sequence; }

  // Components join when their object is first enabled and leave when they
  // are destroyed; the last one to leave releases the body (and this).
  void attach(Rigidbody2D& rigidbody);
  void detach(Rigidbody2D& rigidbody);
  void attach(Collider2D& collider);
  void detach(Collider2D& collider);

  // Rigidbody2D settings changed.
  void applyRigidbody();
  // A kinematic body at rest is about to be given a velocity.
  void startMoving();
  void applyMass();
  // Back into the step first, if it sat out: it is about to be pushed.
  void joinStep();
  // Its type, gravity or velocity changed: back into the step unless still idle.
  void motionChanged();

  // Collider2D settings changed: the fixture is remade for enabled and
  // trigger (so overlaps begin afresh), updated in place for the rest.
  void rebuildFixture(Collider2D& collider);
  void updateShape(Collider2D& collider);
  void updateMaterial(Collider2D& collider);
  void updateFilter(Collider2D& collider);
  void refilterAll();

  // Follows the object's active state; a body switched on is first moved to
  // where its object is now.
  void refreshEnabled();
  bool enabled() const;

  // Before the step: teleports the body if code moved the object, reshapes
  // the fixtures if its scale changed.
  void pushTransform();
  // After the step: moving bodies write their pose to the transform.
  void writeBack();

  // Nothing to simulate: no shape, no velocity, no gravity acting (forces
  // only last until the end of a step).
  bool idle() const;
  bool parked() const { return _parked; }
  // Out of Box2D's step, or back in right behind `ahead` (the nearest newer
  // body in the step; first when there is none).
  void park();
  void unpark(b2Body* ahead);
  // Out of the step, a body that was moved by code since the last step
  // catches up with its object at the next, as it would have in the step.
  void catchUp();

 private:
  void transformMoved() override;
  void createFixture(Collider2D& collider);
  void destroyFixture(Collider2D& collider);
  void syncPose();
  void updateSleeping();
  // Wakes this body and every sleeping one its shapes overlap.
  void wake();

  PhysicsWorld* _world;
  GameObject* _object;
  b2Body* _body;
  uint64_t _sequence;
  bool _parked = false;
  bool _movedWhileParked = false;
  Rigidbody2D* _rigidbody = nullptr;
  std::vector<Collider2D*> _colliders;
  // What the body was last given or gave back, to spot changes cheaply.
  uint64_t _revision = 0;
  Vec2 _scale{1, 1};
  Vec2 _position;
  float _angle = 0;  // radians
};

}  // namespace bb
