#include "platform/core/Scene.h"

#include "platform/core/Services.h"

namespace bb {

Scene::Scene(std::string name, int buildIndex, Services& services)
    : _name(std::move(name)), _buildIndex(buildIndex), _services(&services) {}

Scene::~Scene() {
  // Routines and delayed calls go first (they point into objects); then the
  // objects, children before parents is not needed since nothing runs now;
  // the systems last, as components unregister from them on destruction.
  _routines = RoutineRunner();
  _scheduler = Scheduler();
  _objects.clear();
  _systems.clear();
}

GameObject& Scene::createObject(std::string name, std::string tag) {
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name), std::move(tag)));
  GameObject& object = *_objects.back();
  if (!object.tag().empty()) _byTag[object.tag()].push_back(&object);
  return object;
}

GameObject* Scene::instantiate(std::string_view templateName, Vec3 position, Vec3 eulerDegrees) {
  return _instantiator ? _instantiator(*this, templateName, position, eulerDegrees) : nullptr;
}

GameObject* Scene::find(std::string_view name) const {
  for (const auto& object : _objects) {
    if (object->name() == name && object->activeInHierarchy()) return object.get();
  }
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  auto it = _byTag.find(tag);
  if (it == _byTag.end()) return nullptr;
  for (GameObject* object : it->second) {
    if (object->activeInHierarchy()) return object;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  auto it = _byTag.find(tag);
  if (it == _byTag.end()) return found;
  for (GameObject* object : it->second) {
    if (object->activeInHierarchy()) found.push_back(object);
  }
  return found;
}

template <class Hook>
void Scene::forEachActiveComponent(Hook hook) {
  // Objects made during this phase join from the next one.
  const size_t count = _objects.size();
  for (size_t i = 0; i < count; ++i) {
    GameObject& object = *_objects[i];
    if (!object.started() || !object.activeInHierarchy()) continue;
    const auto& components = object.components();
    for (size_t c = 0; c < components.size(); ++c) {
      hook(*components[c]);
      if (!object.activeInHierarchy()) break;  // deactivated by its own hook
    }
  }
}

void Scene::runStarts() {
  while (!_pendingStarts.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(_pendingStarts);
    for (GameObject* object : batch) {
      if (object->started() || !object->activeInHierarchy()) continue;
      object->markStarted();
      const auto& components = object->components();
      for (size_t c = 0; c < components.size(); ++c) components[c]->onStart();
    }
  }
}

void Scene::runPhysicsHooks() {
  forEachActiveComponent([](Component& c) { c.onPhysicsStep(); });
}

void Scene::runSystemsFixedStep(float dt) {
  for (SceneSystem* system : _systemOrder) system->fixedStep(dt);
}

void Scene::runFrameHooks() {
  forEachActiveComponent([](Component& c) { c.onFrame(); });
}

void Scene::runAfterFrameHooks() {
  forEachActiveComponent([](Component& c) { c.onAfterFrame(); });
}

void Scene::runSystemsFrameEnd(float dt, float unscaledDt) {
  for (SceneSystem* system : _systemOrder) system->frameEnd(dt, unscaledDt);
}

void Scene::sendApplicationPause(bool paused) {
  forEachActiveComponent([paused](Component& c) { c.onApplicationPause(paused); });
}

}  // namespace bb
