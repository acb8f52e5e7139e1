#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TagIds.h"
#include "platform/core/Transform.h"

namespace bb {

class Scene;

// A named, tagged object of a scene with a placement and components. The
// scene owns it; everyone else holds plain non-owning pointers, valid for as
// long as the scene is loaded (objects are never destroyed during play).
class GameObject {
 public:
  GameObject(Scene& scene, std::string name, std::string tag = {});
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return _name; }
  const std::string& tag() const { return _tag; }
  TagId tagId() const { return _tagId; }
  bool compareTag(std::string_view tag) const { return _tag == tag; }
  bool compareTag(TagId tag) const { return _tagId == tag; }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene& scene() const { return *_scene; }
  uint32_t id() const { return _id; }

  // Active flag of this object alone, and whether it and all its parents are.
  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Activating runs the creation hook the first time and queues the start
  // hook; deactivating stops the object's hooks, bodies and drawing.
  void setActive(bool active);

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = Component::make<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  void attach(std::unique_ptr<Component> component);

  template <class T>
  T* getComponent() const {
    for (const auto& c : _components) {
      if (isA<T>(c->_type, c.get())) return static_cast<T*>(c.get());
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
      if (isA<T>(c->_type, c.get())) found.push_back(static_cast<T*>(c.get()));
    }
    return found;
  }
  // This object first, then its children depth-first, in their order.
  template <class T>
  std::vector<T*> getComponentsInChildren() const {
    std::vector<T*> found = getComponents<T>();
    for (Transform* child : _transform.children()) {
      auto more = child->gameObject().getComponentsInChildren<T>();
      found.insert(found.end(), more.begin(), more.end());
    }
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  // Lifecycle bookkeeping, driven by the scene.
  bool created() const { return _created; }
  bool started() const { return _started; }
  void runCreate();
  void markStarted();

 private:
  friend class Component;
  friend class Scene;
  friend class Transform;
  void propagateActivation(bool becameActive);
  // Recomputes the cached hierarchy state of this object and everything
  // below it, after an active flag or a parent changed.
  void refreshHierarchy();
  void updateListing();

  static constexpr uint32_t kNotInScene = UINT32_MAX;

  Scene* _scene;
  std::string _name;
  std::string _tag;
  TagId _tagId;
  uint32_t _id;
  uint32_t _index = kNotInScene;  // place in the scene's object list
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _created = false;
  bool _started = false;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace bb
