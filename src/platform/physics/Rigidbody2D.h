#pragma once
#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bb {

class PhysicsBody;

enum class BodyType { Dynamic, Kinematic, Static };

// "Dynamic", "Kinematic", "Static"; nullopt for anything else.
std::optional<BodyType> parseBodyType(std::string_view name);

// Makes its object a simulated body: the physics moves it and writes its pose
// back to the transform after each step. The object's colliders are the
// body's shapes. Joins the scene's PhysicsWorld when the object is enabled.
//
// Configurable properties (content name, type, default):
//   bodyType         string "Dynamic" | "Kinematic" | "Static"   "Dynamic"
//   mass             float  (kg, > 0; the colliders only spread it)  1
//   gravityScale     float                                        0
//   linearDamping    float                                        0
//   angularDamping   float                                        0
//   freezeRotation   bool                                         false
//   bullet           bool   (continuous collision against everything,
//                            for fast movers such as the ball)    false
//   velocity         Vec2   (initial, units/s)                    (0, 0)
//   angularVelocity  float  (initial, degrees/s)                  0
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  BodyType bodyType() const { return _type; }
  void setBodyType(BodyType type);
  bool isKinematic() const { return _type == BodyType::Kinematic; }
  // Kinematic, or back to dynamic.
  void setKinematic(bool kinematic);

  float mass() const { return _mass; }
  void setMass(float mass);
  float gravityScale() const { return _gravityScale; }
  void setGravityScale(float scale);
  float linearDamping() const { return _linearDamping; }
  void setLinearDamping(float damping);
  float angularDamping() const { return _angularDamping; }
  void setAngularDamping(float damping);
  bool freezeRotation() const { return _freezeRotation; }
  void setFreezeRotation(bool freeze);
  bool isBullet() const { return _bullet; }
  void setBullet(bool bullet);

  // Units per second.
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // A force at the centre of mass that acts during the next physics step
  // only (it changes the velocity by force / mass * step once). Dynamic
  // bodies only; dropped while the body is not in the world.
  void addForce(Vec2 force);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsBody;

  PhysicsBody* _body = nullptr;
  BodyType _type = BodyType::Dynamic;
  float _mass = 1;
  float _gravityScale = 0;
  float _linearDamping = 0;
  float _angularDamping = 0;
  bool _freezeRotation = false;
  bool _bullet = false;
  // Held until the body exists, then the body's own values count.
  Vec2 _velocity;
  float _angularVelocity = 0;
};

}  // namespace bb
