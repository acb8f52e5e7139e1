#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/TypeIds.h"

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

  // The per-frame hooks a class overrides; the scene only calls those, so an
  // idle component with nothing to do each frame costs nothing.
  enum Hook : uint8_t { kFrameHook = 1, kPhysicsStepHook = 2, kAfterFrameHook = 4, kAllHooks = 7 };
  template <class T>
  static constexpr uint8_t hooksOf();
  uint8_t hooks() const { return _hooks; }
  // Whether the scene calls this component's per-frame hooks (on unless
  // switched off). One with nothing to do for a while, such as a pooled
  // pickup waiting for a brick, switches them off and costs the frame
  // nothing until it switches them on again; switched on during a phase, it
  // runs in that phase if its place is still ahead.
  bool hooksOn() const { return _hooksOn; }
  void setHooksOn(bool on);
  // Made with the class known: its hooks are noted (a component made without,
  // and attached as a plain Component, is sent every hook).
  template <class T, class... Args>
  static std::unique_ptr<T> make(Args&&... args);

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* _owner = nullptr;
  TypeId _type = 0;
  uint8_t _hooks = kAllHooks;
  bool _hooksOn = true;
  bool _listed = false;  // in the scene's hook lists
  uint64_t _order = 0;   // place in the scene's hook order: object, then component
};

// A hook counts as overridden unless T's is plainly Component's own; one
// that cannot be seen from here (declared private) counts as overridden.
template <class T>
constexpr uint8_t Component::hooksOf() {
  using Plain = void (Component::*)();
  uint8_t mask = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::onFrame), Plain>; }) mask |= kFrameHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::onPhysicsStep), Plain>; }) mask |= kPhysicsStepHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::onAfterFrame), Plain>; }) mask |= kAfterFrameHook;
  return mask;
}

template <class T, class... Args>
std::unique_ptr<T> Component::make(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->_hooks = hooksOf<T>();
  return component;
}

}  // namespace bb
