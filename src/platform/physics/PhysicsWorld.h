#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/physics/CollisionLayers.h"

namespace bb {

class Scene;
class GameObject;
class PhysicsBody;

// The scene's 2D physics over Box2D: created on first use by
// `scene.system<PhysicsWorld>()` (the physics components do this when their
// object is enabled). No gravity unless set, and no sleeping: a trigger over
// a resting body must still notice it.
//
// Each fixed step:
//  1. objects moved by code since the last step (their Transform revision
//     changed) are teleported there, rotation included; shapes follow any
//     change of the object's scale;
//  2. Box2D steps (8 velocity, 3 position iterations);
//  3. dynamic and kinematic bodies write their pose back to their transform
//     (as the physics, so it does not count as a move by code);
//  4. the contacts that began in the step are sent: solid pairs call
//     onContactBegin on every component of both objects, pairs with a trigger
//     call onTriggerEnter on both. An event is dropped when one of its objects
//     is no longer active or one of its colliders was disabled by a handler
//     that ran before it in the same step.
//
// Content makers: Box2D never makes contacts between two bodies that are both
// non-dynamic (kinematic with kinematic, kinematic or static with static), not
// even for triggers. Things that must meet a kinematic body (pickups, a bomb's
// blast area, moving bricks) use dynamic bodies; with no gravity they stay put
// unless something gives them a velocity.
//
// Deactivated objects keep their bodies, switched off (no contacts) until the
// object is active again. Bodies with nothing to simulate sit out of Box2D's
// step until they get a shape or a motion (PhysicsBody), so idle pools cost
// the step nothing.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // Layer names (at most 16, "Default" included) and the pairs of them that
  // pass through each other; existing colliders are refiltered. On a bad
  // table the old one stays and the problem is logged.
  bool setLayers(std::vector<std::string> names,
                 const std::vector<std::pair<std::string, std::string>>& pairsThatDoNotCollide);
  const CollisionLayers& layers() const { return _layers; }

  // Zero unless set; each body scales it by its gravityScale.
  void setGravity(Vec2 gravity);

  void fixedStep(float dt) override;

  Scene& scene() const { return *_scene; }
  // Bodies in the world, enabled or not (one per object with physics).
  size_t bodyCount() const;
  // The objects whose bodies Box2D steps (the idle ones sit out), in the
  // order its step walks them: newest first.
  std::vector<const GameObject*> steppedObjects() const;

 private:
  friend class PhysicsBody;
  friend class Rigidbody2D;
  friend class Collider2D;
  struct Impl;

  // The body of `object`, made (static, at the object's placement) if it has none yet.
  PhysicsBody& bodyFor(GameObject& object);
  // Called by a body that has lost its last component.
  void release(PhysicsBody& body);
  // Puts a parked body back into Box2D's step at its place in the creation order.
  void unpark(PhysicsBody& body);
  void noteMovedWhileParked(PhysicsBody& body);

  Scene* _scene;
  CollisionLayers _layers;
  std::unique_ptr<Impl> _impl;
};

}  // namespace bb
