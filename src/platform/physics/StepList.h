#pragma once

class b2Body;
class b2World;

namespace bb {

// Takes a body out of the list of bodies Box2D walks on every step, and puts
// it back at a chosen place, without destroying it: the body keeps every bit
// of its state (pose, velocities, sleep, mass) while it is out.
//
// Box2D has no call for this. Destroying the body and making it again would
// put it at the head of the list instead of its old place, and the list's
// order decides the order in which moved shapes look for new contacts and in
// which islands are solved: a body made again would change how a step comes
// out. So these reach into the list itself (see StepList.cpp).

// `body` must be in the list.
void takeOutOfStep(b2World& world, b2Body& body);
// `body` must be out; it goes right behind `ahead`, or first when that is null.
void putBackIntoStep(b2World& world, b2Body& body, b2Body* ahead);

}  // namespace bb
