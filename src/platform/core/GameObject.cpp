#include "platform/core/GameObject.h"

#include <cassert>

#include "platform/core/Scene.h"

namespace bb {
namespace {
uint32_t nextObjectId() {
  static uint32_t next = 1;
  return next++;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name, std::string tag)
    : _scene(&scene),
      _name(std::move(name)),
      _tag(std::move(tag)),
      _tagId(internTag(_tag)),
      _id(nextObjectId()),
      _transform(*this) {}

GameObject::~GameObject() {
  for (auto& c : _components) _scene->unlist(*c);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->_owner = this;
  const Component& added = *component;
  component->_type = typeIdOf(typeid(added));
  component->_order = (uint64_t{_index} << 32) | _components.size();
  _components.push_back(std::move(component));
  updateListing();
}

void GameObject::refreshHierarchy() {
  const Transform* parent = _transform.parent();
  _activeInHierarchy = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
  updateListing();
  for (Transform* child : _transform.children()) child->gameObject().refreshHierarchy();
}

// Listed while started and active, with their hooks on: the hooks of a
// scene's frame phases run for exactly these components, and need not look
// at each one's object.
void GameObject::updateListing() {
  if (_index == kNotInScene) return;
  const bool listed = _started && _activeInHierarchy;
  for (auto& c : _components) listed && c->hooksOn() ? _scene->list(*c) : _scene->unlist(*c);
}

void GameObject::markStarted() {
  _started = true;
  updateListing();
}

void GameObject::runCreate() {
  if (_created || !activeInHierarchy()) return;
  _created = true;
  updateListing();
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->onCreate();
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->onEnable();
  _scene->queueStart(*this);
  for (Transform* child : _transform.children()) child->gameObject().runCreate();
}

void GameObject::setActive(bool active) {
  if (_activeSelf == active) return;
  const bool wasActive = activeInHierarchy();
  _activeSelf = active;
  refreshHierarchy();
  const bool isActive = activeInHierarchy();
  if (wasActive != isActive) propagateActivation(isActive);
}

void GameObject::propagateActivation(bool becameActive) {
  if (!_created) {
    if (becameActive) runCreate();  // creates the children below too
    return;                         // never enabled: nothing to disable
  }
  for (auto& c : _components) becameActive ? c->onEnable() : c->onDisable();
  if (becameActive && !_started) _scene->queueStart(*this);
  // A child that is inactive itself was not active before and is not now.
  for (Transform* child : _transform.children()) {
    if (child->gameObject()._activeSelf) child->gameObject().propagateActivation(becameActive);
  }
}

}  // namespace bb
