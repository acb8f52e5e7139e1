#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/LevelVisit.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TagIds.h"

namespace bb {

struct Services;

// The loaded scene: owns its objects, indexes them by tag, runs their hooks
// in the frame's phases, and holds the per-scene systems, delayed calls and
// routines. Everything it holds goes when the scene is unloaded.
class Scene {
 public:
  Scene(std::string name, int buildIndex, Services& services);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return _name; }
  int buildIndex() const { return _buildIndex; }
  Services& services() const { return *_services; }

  // Set by the engine before the scene is filled: the level file this scene
  // plays instead of its own, and the visit the player comes back from.
  const std::optional<LevelVisit>& levelVisit() const { return _levelVisit; }
  const std::optional<LevelVisit>& returnedFrom() const { return _returnedFrom; }
  void setLevelVisit(std::optional<LevelVisit> visit) { _levelVisit = std::move(visit); }
  void setReturnedFrom(std::optional<LevelVisit> visit) { _returnedFrom = std::move(visit); }

  // A new, active object at the origin. Its creation hook runs when the
  // caller says it is complete (GameObject::runCreate, done by
  // instantiation), so that its fields can be filled first.
  GameObject& createObject(std::string name, std::string tag = {});

  // Copies the named template into the scene at a position and rotation
  // (degrees about z); null if there is no such template. Served by the
  // content layer through setInstantiator.
  GameObject* instantiate(std::string_view templateName, Vec3 position, Vec3 eulerDegrees = {});
  using Instantiator = std::function<GameObject*(Scene&, std::string_view, Vec3, Vec3)>;
  void setInstantiator(Instantiator instantiator) { _instantiator = std::move(instantiator); }

  // Lookups see active objects only, in creation order. By tag name, the
  // name is resolved to its number once per call.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  GameObject* findWithTag(TagId tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(TagId tag) const;
  template <class T>
  T* findComponent() const {
    for (const auto& object : _objects) {
      if (!object->activeInHierarchy()) continue;
      if (T* c = object->getComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

  template <class T>
  T& system() {
    auto& slot = _systems[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_unique<T>(*this);
      _systemOrder.push_back(slot.get());
    }
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* findSystem() const {
    auto it = _systems.find(std::type_index(typeid(T)));
    return it == _systems.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  Scheduler& scheduler() { return _scheduler; }
  RoutineRunner& routines() { return _routines; }

  // Frame phases, called by the frame loop (see FrameLoop.h).
  void runStarts();
  void runPhysicsHooks();
  void runSystemsFixedStep(float dt);
  void runFrameHooks();
  void runAfterFrameHooks();
  void runSystemsFrameEnd(float dt, float unscaledDt);
  void sendApplicationPause(bool paused);

  // Called by GameObject when it becomes active in the hierarchy.
  void queueStart(GameObject& object) { _pendingStarts.push_back(&object); }

 private:
  friend class GameObject;

  // The components of started, active objects that override one hook and
  // have their hooks on, in object then component order. `version` moves on
  // every change, so a phase whose hooks (de)activate objects finds its place
  // again.
  struct HookList {
    std::vector<Component*> components;
    uint64_t version = 0;
  };
  static constexpr size_t kHookCount = 3;

  void list(Component& component);
  void unlist(Component& component);
  static std::vector<Component*>::iterator placeOf(std::vector<Component*>& list, uint64_t order);
  void runHook(Component::Hook hook, void (Component::*call)());
  template <class Fn>
  void forEachActiveComponent(Fn hook);

  std::string _name;
  int _buildIndex;
  Services* _services;
  std::optional<LevelVisit> _levelVisit;
  std::optional<LevelVisit> _returnedFrom;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<std::vector<GameObject*>> _byTag;  // by TagId
  HookList _hooks[kHookCount];
  bool _closing = false;
  std::vector<GameObject*> _pendingStarts;
  std::map<std::type_index, std::unique_ptr<SceneSystem>> _systems;
  std::vector<SceneSystem*> _systemOrder;
  Scheduler _scheduler;
  RoutineRunner _routines;
  Instantiator _instantiator;
};

}  // namespace bb
