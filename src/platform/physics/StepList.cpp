#include "platform/physics/StepList.h"

#include <box2d/box2d.h>

#include <cassert>

namespace {

// The list's links are private to Box2D. An explicit instantiation may name
// private members (access is not checked there), which is the one standard
// way to reach them: each Reach<Tag, &Class::member> defines the friend
// `pointerTo(Tag)` that hands out the member pointer.
template <class Tag, typename Tag::Type Member>
struct Reach {
  friend typename Tag::Type pointerTo(Tag) { return Member; }
};

struct WorldBodyList {
  using Type = b2Body* b2World::*;
  friend Type pointerTo(WorldBodyList);
};
struct WorldBodyCount {
  using Type = int32 b2World::*;
  friend Type pointerTo(WorldBodyCount);
};
struct BodyPrev {
  using Type = b2Body* b2Body::*;
  friend Type pointerTo(BodyPrev);
};
struct BodyNext {
  using Type = b2Body* b2Body::*;
  friend Type pointerTo(BodyNext);
};

template struct Reach<WorldBodyList, &b2World::m_bodyList>;
template struct Reach<WorldBodyCount, &b2World::m_bodyCount>;
template struct Reach<BodyPrev, &b2Body::m_prev>;
template struct Reach<BodyNext, &b2Body::m_next>;

b2Body*& head(b2World& world) { return world.*pointerTo(WorldBodyList{}); }
int32& count(b2World& world) { return world.*pointerTo(WorldBodyCount{}); }
b2Body*& prev(b2Body& body) { return body.*pointerTo(BodyPrev{}); }
b2Body*& next(b2Body& body) { return body.*pointerTo(BodyNext{}); }

}  // namespace

namespace bb {

void takeOutOfStep(b2World& world, b2Body& body) {
  assert(!world.IsLocked());
  if (prev(body)) next(*prev(body)) = next(body);
  if (next(body)) prev(*next(body)) = prev(body);
  if (head(world) == &body) head(world) = next(body);
  prev(body) = nullptr;
  next(body) = nullptr;
  // The count sizes each step's island buffers.
  --count(world);
}

void putBackIntoStep(b2World& world, b2Body& body, b2Body* ahead) {
  assert(!world.IsLocked() && !prev(body) && !next(body) && head(world) != &body);
  b2Body*& link = ahead ? next(*ahead) : head(world);
  next(body) = link;
  prev(body) = ahead;
  if (link) prev(*link) = &body;
  link = &body;
  ++count(world);
}

}  // namespace bb
