/*
 * Tells the ComponentTypes registry which content keys a rigidbody and the box and circle
 * colliders accept, and which setter takes each value. describePhysicsTypes adds the types; both
 * colliders go through describeCollider and then add their own shape field. Plain fields go
 * straight to a setter, while layer and mass pass through lambdas that check the value first and
 * report a bad one to the load's problems.
 */
#include <algorithm>

#include "platform/content/ComponentTypes.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace bb {
namespace {

// Works for a C that has these setters, so a key added here reaches both collider types.
template <class C>
void describeCollider(PartType<C>& type) {
  type.value("enabled", &C::setEnabled)
      .value("isTrigger", &C::setTrigger)
      .value("friction", &C::setFriction)
      .value("bounciness", &C::setBounciness)
      .value("restitutionThreshold", &C::setRestitutionThreshold)
      .value("offset", &C::setOffset)
      .custom("layer", [](C& c, const Value& v, LoadContext& context) {
        std::string layer;
        if (!decode(v, layer, context.problems())) return;
        const auto& layers = context.layers();
        // The match is exact. An unknown name is reported with a hint, and the collider keeps the
        // layer it had.
        if (std::find(layers.begin(), layers.end(), layer) == layers.end()) {
          context.problems().add(v, "unknown collision layer \"" + layer + "\"" + didYouMean(layer, layers));
          return;
        }
        c.setLayer(layer);
      });
}

}  // namespace

void describePhysicsTypes(ComponentTypes& types) {
  types.add<Rigidbody2D>("Rigidbody2D")
      .named("bodyType", &Rigidbody2D::setBodyType, {"Dynamic", "Kinematic", "Static"})
      .custom("mass",
              [](Rigidbody2D& body, const Value& v, LoadContext& context) {
                float mass = 0;
                if (!decode(v, mass, context.problems())) return;
                // Zero is refused too, and the body then keeps its present mass: 0.5 is set, 0 and
                // -1 are reported.
                if (mass <= 0)
                  context.problems().add(v, "the mass must be above 0, got " + v.describe());
                else
                  body.setMass(mass);
              })
      .value("gravityScale", &Rigidbody2D::setGravityScale)
      .value("linearDamping", &Rigidbody2D::setLinearDamping)
      .value("angularDamping", &Rigidbody2D::setAngularDamping)
      .value("freezeRotation", &Rigidbody2D::setFreezeRotation)
      .value("bullet", &Rigidbody2D::setBullet)
      .value("velocity", &Rigidbody2D::setVelocity)
      .value("angularVelocity", &Rigidbody2D::setAngularVelocity);

  auto box = types.add<BoxCollider2D>("BoxCollider2D");
  describeCollider(box);
  box.value("size", &BoxCollider2D::setSize);

  auto circle = types.add<CircleCollider2D>("CircleCollider2D");
  describeCollider(circle);
  circle.value("radius", &CircleCollider2D::setRadius);
}

}  // namespace bb
