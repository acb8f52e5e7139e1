#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/Value.h"
#include "platform/core/Math.h"

namespace bb {

struct CompiledFields;
struct LevelData;

// What content files describe, read but not yet made into objects. The
// values of component fields stay as Value trees (with their file and JSON
// path) because only the component type knows how to read them.

// One component: a platform part ("SpriteRenderer") or a game's behaviour,
// with its settings by name.
struct ComponentDef {
  std::string type;
  Value fields;  // an object; null when the file gave none
  Value at;      // the component's node, for messages
  // The type and its fields read once, for the components of a template;
  // null elsewhere, and for a type nobody knows.
  std::shared_ptr<const CompiledFields> compiled;
};

// New values for fields of a component that already exists: on an object of
// a template instance, or anywhere in a scene ("object" is a path of names).
struct OverrideDef {
  std::string object;  // relative to the owner; empty: the owner itself
  std::string component;
  int index = 0;  // which one, when the object has several of that type
  Value fields;
  Value at;
  std::shared_ptr<const CompiledFields> compiled;  // as for ComponentDef
};

// One object and its subtree. With `templateName` set, the object is a copy
// of that template whose root takes the values given here (only those
// given), gets the extra components and children, then the overrides.
struct ObjectDef {
  std::string templateName;
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<Vec3> position;
  std::optional<Vec3> rotation;  // degrees
  std::optional<Vec3> scale;
  std::vector<ComponentDef> components;
  std::vector<ObjectDef> children;
  std::vector<OverrideDef> overrides;
  Value at;

  // The object's name as it will be in the scene (for a template instance
  // without a name of its own, the caller knows the template's).
  std::string nameOr(const std::string& fallback) const { return name ? *name : fallback; }
};

// templates/<name>.json: one object tree that scenes and game code copy.
struct TemplateDef {
  std::string name;
  ObjectDef root;
};

// physics.json (or a scene's "physics"): the collision layers and the pairs
// of layers whose colliders pass through each other.
struct PhysicsLayersDef {
  std::vector<std::string> layers{"Default"};
  std::vector<std::pair<std::string, std::string>> ignoredPairs;
};

// A scene file after its includes are merged: objects of the included files
// first, then its own; overrides likewise, the level's last.
struct SceneDef {
  std::string name;
  std::string file;
  std::vector<ObjectDef> objects;
  std::vector<OverrideDef> overrides;
  std::optional<PhysicsLayersDef> physics;  // the scene's own, else physics.json
  std::shared_ptr<const LevelData> level;   // read by the game's level format
};

}  // namespace bb
