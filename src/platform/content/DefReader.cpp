/*
 * Turns parsed JSON values into the definition structs that scenes and templates are built from.
 * Reading starts at templateFile or sceneFile and works down; object and objects call each other,
 * so a tree of children is read by recursion. Problems go to one shared list and reading carries
 * on, so a single pass can report several mistakes. No return value signals failure, so a partial
 * struct is told from a complete one by that list.
 */
#include "platform/content/DefReader.h"

#include <algorithm>

#include "platform/content/ValueDecode.h"
#include "platform/core/Tags.h"

namespace bb {
namespace {

const std::vector<std::string> kObjectKeys = {"template", "name",  "tag",        "active",   "position",
                                              "rotation", "scale", "components", "children", "overrides"};
const std::vector<std::string> kComponentKeys = {"type", "fields"};
const std::vector<std::string> kOverrideKeys = {"object", "component", "index", "fields"};
const std::vector<std::string> kSceneKeys = {"name", "include", "physics", "objects", "overrides", "level"};
const std::vector<std::string> kPhysicsKeys = {"layers", "ignore"};

bool isObject(const Value& v, Problems& problems) {
  if (v.isObject()) return true;
  problems.add(v, expected("an object", v));
  return false;
}

}  // namespace

// An optional member is assigned only after its value decodes, so unset means the file gave no
// usable value. A template instance relies on this to keep the template's own values. A node that
// is not an object yields a def with just `at` set.
ObjectDef DefReader::object(const Value& v, const std::string& defaultName) {
  ObjectDef def;
  def.at = v;
  if (!isObject(v, _problems)) return def;
  checkKeys(v, kObjectKeys, _problems);

  if (const Value* t = v.find("template")) {
    std::string name;
    if (decode(*t, name, _problems)) {
      if (name.empty()) _problems.add(*t, "the template name is empty");
      def.templateName = name;
    }
  }
  // The name comes from the file, else from `defaultName`, else from the template when it is
  // instantiated; with none of these it is a problem. A name that is present but undecodable does
  // not fall through to the default.
  if (const Value* n = v.find("name")) {
    std::string name;
    if (decode(*n, name, _problems)) def.name = name;
  } else if (!defaultName.empty()) {
    def.name = defaultName;
  } else if (def.templateName.empty()) {
    _problems.add(v, "an object needs a \"name\"");
  }
  if (const Value* t = v.find("tag")) {
    std::string tag;
    if (decode(*t, tag, _problems)) {
      // An empty tag skips the lookup and is stored, which differs from leaving the tag unset. An
      // unknown one is reported but stored too.
      if (!tag.empty() && !isKnownTag(tag)) {
        _problems.add(*t, "unknown tag \"" + tag + "\"" + didYouMean(tag, knownTags()));
      }
      def.tag = tag;
    }
  }
  if (const Value* a = v.find("active")) {
    bool active = true;
    if (decode(*a, active, _problems)) def.active = active;
  }
  if (const Value* p = v.find("position")) {
    Vec3 position;
    if (decode(*p, position, _problems)) def.position = position;
  }
  if (const Value* r = v.find("rotation")) {
    Vec3 rotation;
    if (decodeRotation(*r, rotation, _problems)) def.rotation = rotation;
  }
  if (const Value* s = v.find("scale")) {
    Vec3 scale;
    if (decodeScale(*s, scale, _problems)) def.scale = scale;
  }
  if (const Value* list = v.find("components")) {
    if (list->isArray()) {
      for (const Value& c : list->items()) def.components.push_back(component(c));
    } else {
      _problems.add(*list, expected("an array of components", *list));
    }
  }
  if (const Value* list = v.find("children")) def.children = objects(*list);
  // These belong to this object, so an entry without "object" means the object itself; a scene's
  // overrides have no such owner and must name one.
  if (const Value* list = v.find("overrides")) def.overrides = overrides(*list, false);
  return def;
}

std::vector<ObjectDef> DefReader::objects(const Value& v) {
  std::vector<ObjectDef> list;
  if (!v.isArray()) {
    _problems.add(v, expected("an array of objects", v));
    return list;
  }
  for (const Value& item : v.items()) list.push_back(object(item));
  return list;
}

ComponentDef DefReader::component(const Value& v) {
  ComponentDef def;
  def.at = v;
  if (!isObject(v, _problems)) return def;
  checkKeys(v, kComponentKeys, _problems);
  if (const Value* t = v.find("type")) {
    decode(*t, def.type, _problems);
  } else {
    _problems.add(v, "a component needs a \"type\"");
  }
  if (const Value* f = v.find("fields")) {
    if (isObject(*f, _problems)) def.fields = *f;
  }
  return def;
}

// `extraKeys` widens the accepted keys for a caller with additions of its own; their values are
// not read here but stay reachable through `at`.
OverrideDef DefReader::override(const Value& v, bool needsObject, const std::string& defaultComponent,
                                const std::vector<std::string>& extraKeys) {
  OverrideDef def;
  def.at = v;
  def.component = defaultComponent;
  if (!isObject(v, _problems)) return def;
  std::vector<std::string> keys = kOverrideKeys;
  keys.insert(keys.end(), extraKeys.begin(), extraKeys.end());
  checkKeys(v, keys, _problems);
  if (const Value* o = v.find("object")) {
    decode(*o, def.object, _problems);
  } else if (needsObject) {
    _problems.add(v, "an override needs the \"object\" it changes");
  }
  if (const Value* c = v.find("component")) {
    decode(*c, def.component, _problems);
  } else if (defaultComponent.empty()) {
    _problems.add(v, "an override needs the \"component\" it changes");
  }
  if (const Value* i = v.find("index")) {
    int32_t index = 0;
    if (decode(*i, index, _problems)) {
      // A negative index is reported and not stored, so -1 leaves `def.index` at 0.
      if (index < 0)
        _problems.add(*i, "the index cannot be negative");
      else
        def.index = index;
    }
  }
  if (const Value* f = v.find("fields")) {
    if (isObject(*f, _problems)) def.fields = *f;
  } else {
    _problems.add(v, "an override needs the \"fields\" it sets");
  }
  return def;
}

std::vector<OverrideDef> DefReader::overrides(const Value& v, bool needsObject) {
  std::vector<OverrideDef> list;
  if (!v.isArray()) {
    _problems.add(v, expected("an array of overrides", v));
    return list;
  }
  for (const Value& item : v.items()) list.push_back(override(item, needsObject));
  return list;
}

TemplateDef DefReader::templateFile(const Value& v, const std::string& name) {
  TemplateDef def;
  def.name = name;
  // The template's name serves as the root's default, so an unnamed root is still valid. A root
  // with its own "name" keeps that, while `def.name` stays as passed.
  def.root = object(v, name);
  return def;
}

SceneDef DefReader::sceneFile(const Value& v, std::vector<Value>& includes, Value& levelFile) {
  SceneDef def;
  def.file = v.file();
  if (!isObject(v, _problems)) return def;
  checkKeys(v, kSceneKeys, _problems);
  if (const Value* n = v.find("name")) decode(*n, def.name, _problems);
  if (const Value* inc = v.find("include")) {
    if (inc->isArray()) {
      for (const Value& item : inc->items()) {
        std::string file;
        // Decoding just checks that the entry is a string; the Value itself is handed on, so the
        // caller can report trouble with that file at this node.
        if (decode(item, file, _problems)) includes.push_back(item);
      }
    } else {
      _problems.add(*inc, expected("an array of scene files", *inc));
    }
  }
  if (const Value* p = v.find("physics")) def.physics = physics(*p);
  if (const Value* list = v.find("objects")) def.objects = objects(*list);
  if (const Value* list = v.find("overrides")) def.overrides = overrides(*list, true);
  // Without a usable "level", `levelFile` is left as the caller passed it.
  if (const Value* l = v.find("level")) {
    std::string file;
    if (decode(*l, file, _problems)) levelFile = *l;
  }
  return def;
}

PhysicsLayersDef DefReader::physics(const Value& v) {
  PhysicsLayersDef def;
  if (!isObject(v, _problems)) return def;
  checkKeys(v, kPhysicsKeys, _problems);
  if (const Value* layers = v.find("layers")) {
    std::vector<std::string> names;
    if (decode(*layers, names, _problems)) {
      // Runs before "Default" is inserted, while names[i] and items()[i] still refer to the same
      // entry. Each name is compared with earlier ones only, so A, B, A is reported at the third
      // entry.
      for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
          if (names[i] == names[j]) _problems.add(layers->items()[i], "the layer \"" + names[i] + "\" is listed twice");
        }
        if (names[i].empty()) _problems.add(layers->items()[i], "a layer needs a name");
      }
      // "Default" always exists, first, whether listed or not.
      if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
      // Counted after the insertion: 16 names without "Default" make 17 and are refused, leaving
      // `def.layers` at its initial {"Default"}.
      if (names.size() > 16)
        _problems.add(*layers, "at most 16 layers are possible, \"Default\" included");
      else
        def.layers = names;
    }
  }
  // Read after the layers, because the names are checked against `def.layers`.
  if (const Value* ignore = v.find("ignore")) {
    if (!ignore->isArray()) {
      _problems.add(*ignore, expected("an array of [layer, layer] pairs", *ignore));
      return def;
    }
    for (const Value& pair : ignore->items()) {
      std::vector<std::string> names;
      // The size is tested before decoding, so past this check `names` holds the two entries
      // indexed below. The inner test repeats the shape check because decode is given the problem
      // list for its own failures.
      if (!pair.isArray() || pair.size() != 2 || !decode(pair, names, _problems)) {
        if (!pair.isArray() || pair.size() != 2) _problems.add(pair, expected("a pair [layer, layer]", pair));
        continue;
      }
      for (size_t i = 0; i < 2; ++i) {
        // An unknown layer is reported, yet the pair is still recorded.
        if (std::find(def.layers.begin(), def.layers.end(), names[i]) == def.layers.end()) {
          _problems.add(pair.items()[i], "unknown layer \"" + names[i] + "\"" + didYouMean(names[i], def.layers));
        }
      }
      def.ignoredPairs.emplace_back(names[0], names[1]);
    }
  }
  return def;
}

}  // namespace bb
