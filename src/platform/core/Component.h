#pragma once

namespace bb {

class GameObject;
class Transform;
class Scene;
struct Services;
struct Contact2D;
class Collider2D;

// Anything attached to a game object: platform parts (sprite renderers,
// bodies, audio sources, UI widgets) and the game's behaviours alike. The
// scene calls the hooks below in the frame order documented in
// docs/architecture.md; each says when it runs and what it may do.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *_owner; }
  Transform& transform() const;
  Scene& scene() const;
  Services& services() const;

  // Once, when the object is first active after being created (its fields,
  // including references to other objects, are set by then). May look at its
  // own object's components; other objects may not have been created yet.
  virtual void onCreate() {}
  // Once, before the first per-frame hook, after every object that existed
  // when the scene opened has run onCreate. May find other objects.
  virtual void onStart() {}
  // Each rendered frame, while the object is active.
  virtual void onFrame() {}
  // Before each fixed physics step (0.02 s of game time), while active.
  virtual void onPhysicsStep() {}
  // Each frame, after every object's per-frame hook and the delayed calls
  // and routines of that frame.
  virtual void onAfterFrame() {}
  // After a physics step in which this object's collider began touching
  // another (non-trigger) collider. The world is unlocked: handlers may move,
  // enable, disable and deactivate objects.
  virtual void onContactBegin(const Contact2D&) {}
  // After a physics step in which a trigger collider and another collider
  // began to overlap; sent to both objects.
  virtual void onTriggerEnter(Collider2D& /*other*/) {}
  // The application lost focus or was minimised (true), or came back (false).
  virtual void onApplicationPause(bool /*paused*/) {}
  // The object became active or inactive in the hierarchy (platform parts
  // use these to switch bodies, sounds and drawing on and off).
  virtual void onEnable() {}
  virtual void onDisable() {}

  // True for the game's behaviours (classes registered with fields); the
  // state dump lists those.
  virtual bool isBehaviour() const { return false; }

 private:
  friend class GameObject;
  GameObject* _owner = nullptr;
};

}  // namespace bb
