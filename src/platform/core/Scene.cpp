/*
 * Keeps a scene's objects in creation order and runs their hooks phase by phase. list and unlist
 * keep one list per hook, sorted by component order, and raise its version on a change; runHook
 * compares that version after each call to find its place again. Start hooks work from a queue
 * instead, and the pause hook walks the objects directly. Systems have their own list, in order of
 * first use.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <bit>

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
  _closing = true;  // objects leave the hook lists all at once
  _objects.clear();
  _systems.clear();
}

GameObject& Scene::createObject(std::string name, std::string tag) {
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name), std::move(tag)));
  GameObject& object = *_objects.back();
  object._index = static_cast<uint32_t>(_objects.size() - 1);
  if (object.tagId() != kNoTag) {
    // The table is indexed by tag number and grows to the highest one used here, so lookups must
    // check its size first.
    if (_byTag.size() <= object.tagId()) _byTag.resize(object.tagId() + 1);
    _byTag[object.tagId()].push_back(&object);
  }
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

GameObject* Scene::findWithTag(std::string_view tag) const { return findWithTag(findTag(tag)); }

GameObject* Scene::findWithTag(TagId tag) const {
  if (tag == kNoTag || tag >= _byTag.size()) return nullptr;
  for (GameObject* object : _byTag[tag]) {
    if (object->activeInHierarchy()) return object;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const { return findAllWithTag(findTag(tag)); }

std::vector<GameObject*> Scene::findAllWithTag(TagId tag) const {
  std::vector<GameObject*> found;
  if (tag == kNoTag || tag >= _byTag.size()) return found;
  for (GameObject* object : _byTag[tag]) {
    if (object->activeInHierarchy()) found.push_back(object);
  }
  return found;
}

// Binary search for the first component whose order is not below `order`; it relies on the list
// being sorted, which list keeps true by inserting here.
std::vector<Component*>::iterator Scene::placeOf(std::vector<Component*>& list, uint64_t order) {
  return std::lower_bound(list.begin(), list.end(), order,
                          [](const Component* c, uint64_t o) { return c->_order < o; });
}

void Scene::list(Component& component) {
  if (component._listed) return;
  component._listed = true;
  for (unsigned h = 0; h < kHookCount; ++h) {
    // Bit h of the component's mask selects hook list h, so a component may stand in several
    // lists.
    if (!(component._hooks & (1u << h))) continue;
    auto& list = _hooks[h];
    list.components.insert(placeOf(list.components, component._order), &component);
    ++list.version;
  }
}

void Scene::unlist(Component& component) {
  if (!component._listed) return;
  component._listed = false;
  // No hook runs again once the scene is closing, so the lists may go stale and each component is
  // spared a search and an erase.
  if (_closing) return;
  for (unsigned h = 0; h < kHookCount; ++h) {
    if (!(component._hooks & (1u << h))) continue;
    auto& list = _hooks[h];
    auto it = placeOf(list.components, component._order);
    if (it != list.components.end() && *it == &component) list.components.erase(it);
    ++list.version;
  }
}

// In object then component order, as the objects stood when the phase began:
// objects made during the phase join from the next one, objects that a hook
// deactivates are skipped from then on, and ones it activates further on
// still run.
void Scene::runHook(Component::Hook hook, void (Component::*call)()) {
  // The hook is a single bit and its position is the list's index: a value of 4 gives list 2.
  HookList& list = _hooks[std::countr_zero(unsigned{hook})];
  // The upper 32 bits of a component's order hold its object's index. With 3 objects the bound is
  // 3 << 32, so components of an object created during the phase, index 3 or later, end the loop.
  const uint64_t newObjects = uint64_t{_objects.size()} << 32;
  uint64_t version = list.version;
  for (size_t i = 0; i < list.components.size();) {
    Component& component = *list.components[i];
    // Copied before the call, because the hook may change the list and this is what finds the
    // place again.
    const uint64_t order = component._order;
    if (order >= newObjects) break;
    (component.*call)();
    if (list.version == version) {
      ++i;
      continue;
    }
    version = list.version;
    // Resumes at the first component after the one just run, wherever it now stands. With orders
    // 5, 7, 9, if the hook of 7 unlists 5, the search for 8 finds 9 at index 1; a plain ++i would
    // have skipped it.
    i = static_cast<size_t>(placeOf(list.components, order + 1) - list.components.begin());
  }
}

template <class Fn>
void Scene::forEachActiveComponent(Fn hook) {
  // Objects made during this phase join from the next one.
  const size_t count = _objects.size();
  // Indexing instead of iterators lets a hook create objects: the vector may reallocate, but the
  // objects themselves stay where they are.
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
    // Swapped out so that onStart can queue more objects without disturbing this walk; the outer
    // loop then starts those in the same call.
    batch.swap(_pendingStarts);
    for (GameObject* object : batch) {
      // An object queued twice starts only once, and one deactivated while waiting leaves the
      // queue without starting.
      if (object->started() || !object->activeInHierarchy()) continue;
      object->markStarted();
      const auto& components = object->components();
      for (size_t c = 0; c < components.size(); ++c) components[c]->onStart();
    }
  }
}

void Scene::runPhysicsHooks() { runHook(Component::kPhysicsStepHook, &Component::onPhysicsStep); }

void Scene::runSystemsFixedStep(float dt) {
  // Order of first use through system<T>(), as the map's type order would say nothing about which
  // system came first.
  for (SceneSystem* system : _systemOrder) system->fixedStep(dt);
}

void Scene::runFrameHooks() { runHook(Component::kFrameHook, &Component::onFrame); }

void Scene::runAfterFrameHooks() { runHook(Component::kAfterFrameHook, &Component::onAfterFrame); }

void Scene::runSystemsFrameEnd(float dt, float unscaledDt) {
  for (SceneSystem* system : _systemOrder) system->frameEnd(dt, unscaledDt);
}

void Scene::sendApplicationPause(bool paused) {
  forEachActiveComponent([paused](Component& c) { c.onApplicationPause(paused); });
}

}  // namespace bb
