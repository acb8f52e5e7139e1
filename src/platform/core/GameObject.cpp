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
    : _scene(&scene), _name(std::move(name)), _tag(std::move(tag)), _id(nextObjectId()), _transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->parent()) {
    if (!t->gameObject()._activeSelf) return false;
  }
  return true;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->_owner = this;
  _components.push_back(std::move(component));
}

void GameObject::runCreate() {
  if (_created || !activeInHierarchy()) return;
  _created = true;
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->onCreate();
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->onEnable();
  _scene->queueStart(*this);
  for (Transform* child : _transform.children()) child->gameObject().runCreate();
}

void GameObject::setActive(bool active) {
  if (_activeSelf == active) return;
  const bool wasActive = activeInHierarchy();
  _activeSelf = active;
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
