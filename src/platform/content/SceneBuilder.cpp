/*
 * Turns object definitions into live scene objects. build first has collectLayers follow the
 * template links, then creates one object and runs addComponents, child builds and applyOverride
 * for each layer, calling itself for children. Two pieces of state span that recursion: _building,
 * which stops templates that contain themselves, and the context's scope. build puts both back
 * before it returns, so a sibling starts from the same state. Mistakes go to the context's
 * problems and the rest of the tree is still built.
 */
#include "platform/content/SceneBuilder.h"

#include <algorithm>

#include "platform/content/ComponentTypes.h"
#include "platform/content/ValueDecode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bb {
namespace {

// Picks the most exact place for a problem: the key's own value if it is there, otherwise the
// object around it.
const Value& keyOr(const Value& object, const char* key) {
  const Value* v = object.find(key);
  return v ? *v : object;
}

// The first definition that has the member set wins, so defs must run from the outermost in. Being
// set is what counts, not the value: an explicit active of false beats an inner true. The result
// refers into a definition or to the static empty optional, so it stays valid after defs is gone.
template <class T>
const std::optional<T>& outermost(const std::vector<const ObjectDef*>& defs, std::optional<T> ObjectDef::*member) {
  static const std::optional<T> none;
  for (const ObjectDef* d : defs) {
    if (d->*member) return d->*member;
  }
  return none;
}

}  // namespace

// Follows templateName from def inwards, filling layers outermost first and chain with the
// template names. Two lists catch endless nesting: chain holds what this object is based on (A
// based on B based on A stops at the second A), and _building holds the templates whose contents
// are being built further up. On false the caller must drop both outputs, which are only partly
// filled.
bool SceneBuilder::collectLayers(const ObjectDef& def, std::vector<Layer>& layers, std::vector<std::string>& chain) {
  layers.push_back({&def, false});
  const ObjectDef* at = &def;
  while (!at->templateName.empty()) {
    const std::string& name = at->templateName;
    const Value& where = keyOr(at->at, "template");
    if (std::find(_building.begin(), _building.end(), name) != _building.end() ||
        std::find(chain.begin(), chain.end(), name) != chain.end()) {
      _context.problems().add(where, "the template \"" + name + "\" contains itself");
      return false;
    }
    const TemplateDef* t = _templates.findTemplate(name, _context.problems());
    if (!t) {
      // A broken template's own problems were added by the lookup.
      if (!_templates.templateExists(name)) {
        _context.problems().add(where,
                                "unknown template \"" + name + "\"" + didYouMean(name, _templates.templateNames()));
      }
      return false;
    }
    chain.push_back(name);
    at = &t->root;
    layers.push_back({at, true});
  }
  return true;
}

GameObject* SceneBuilder::build(const ObjectDef& def, Transform* parent) {
  std::vector<Layer> layers;
  std::vector<std::string> chain;
  // Returns before anything is created or pushed, so a failed template leaves no half-made object
  // and _building is unchanged.
  if (!collectLayers(def, layers, chain)) return nullptr;

  std::vector<const ObjectDef*> outerFirst;
  outerFirst.reserve(layers.size());
  for (const Layer& l : layers) outerFirst.push_back(l.def);
  const std::optional<std::string>& name = outermost(outerFirst, &ObjectDef::name);
  const std::optional<std::string>& tag = outermost(outerFirst, &ObjectDef::tag);

  // Without a name in any layer, the object is called after the last template in chain, the
  // innermost one, or "Object" when there is no template.
  GameObject& object = _context.scene().createObject(name.value_or(chain.empty() ? "Object" : chain.back()),
                                                     tag.value_or(std::string()));
  // The parent is set before the placement, so the local values below are written relative to it.
  if (parent) object.transform().setParent(parent);
  if (const auto& p = outermost(outerFirst, &ObjectDef::position)) object.transform().setLocalPosition(*p);
  if (const auto& r = outermost(outerFirst, &ObjectDef::rotation)) object.transform().setLocalEulerAngles(*r);
  if (const auto& s = outermost(outerFirst, &ObjectDef::scale)) object.transform().setLocalScale(*s);

  // Must be in place before children are built: if template Tree places Tree as a child, the
  // nested collectLayers finds it here and reports it instead of recursing forever.
  _building.insert(_building.end(), chain.begin(), chain.end());
  GameObject* const outerScope = _context.scope();
  // Runs innermost first. For an object placing A, which is based on B, the order is B, A, then
  // the object, so each layer's overrides can reach components and children that inner layers and
  // the layer itself have added.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    _context.setScope(layer->fromTemplate ? &object : outerScope);
    addComponents(object, layer->def->components);
    for (const ObjectDef& child : layer->def->children) build(child, &object.transform());
    for (const OverrideDef& o : layer->def->overrides) applyOverride(o, &object);
  }
  _context.setScope(outerScope);
  _building.resize(_building.size() - chain.size());

  // Inactive objects stay uncreated until something activates them.
  if (const auto& active = outermost(outerFirst, &ObjectDef::active); active && !*active) object.setActive(false);
  return &object;
}

void SceneBuilder::addComponents(GameObject& object, const std::vector<ComponentDef>& components) {
  ComponentTypes& types = ComponentTypes::global();
  for (const ComponentDef& def : components) {
    if (def.compiled) {
      def.compiled->applyTo(def.compiled->type->add(object), _context);
      continue;
    }
    if (def.type.empty()) continue;  // reported when read
    const ComponentType* type = types.find(def.type);
    if (!type) {
      _context.problems().add(keyOr(def.at, "type"),
                              "unknown component type \"" + def.type + "\"" + didYouMean(def.type, types.names()));
      // Remembered so that applyOverride doesn't add a second problem for a component that is
      // absent only because its type was unknown.
      _context.markIncomplete(object);
      continue;
    }
    Component& component = type->add(object);
    type->apply(component, def.fields, _context);
  }
}

void SceneBuilder::applyOverride(const OverrideDef& o, GameObject* base) {
  if (o.component.empty()) return;  // reported when read
  const Value& objectAt = keyOr(o.at, "object");
  GameObject* target = _context.findPath(base, o.object);
  if (!target) {
    _context.problems().add(objectAt, "no object at \"" + o.object + "\" to override");
    return;
  }
  ComponentTypes& types = ComponentTypes::global();
  const ComponentType* type = o.compiled ? o.compiled->type : types.find(o.component);
  if (!type) {
    _context.problems().add(keyOr(o.at, "component"),
                            "unknown component type \"" + o.component + "\"" + didYouMean(o.component, types.names()));
    return;
  }
  std::vector<Component*> matching;
  for (const auto& c : target->components()) {
    if (type->is(*c)) matching.push_back(c.get());
  }
  // The index counts only components that match the type, from 0: with two matches, 1 picks the
  // second and 2 is reported as "only 2". A negative index becomes a huge size_t in the cast and
  // ends up here too.
  if (static_cast<size_t>(o.index) >= matching.size()) {
    if (_context.incomplete(*target)) return;
    const std::string has =
        matching.empty() ? "no " + o.component : "only " + std::to_string(matching.size()) + " " + o.component;
    _context.problems().add(keyOr(o.at, "component"), "the object \"" + target->name() + "\" has " + has);
    return;
  }
  Component& component = *matching[static_cast<size_t>(o.index)];
  if (o.compiled)
    o.compiled->applyTo(component, _context);
  else
    type->apply(component, o.fields, _context);
}

}  // namespace bb
