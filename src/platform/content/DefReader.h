#pragma once
#include <string>
#include <vector>

#include "platform/content/Defs.h"
#include "platform/content/Problems.h"
#include "platform/content/Value.h"

namespace bb {

// Reads the definition structs out of parsed content files, checking their
// shape: known keys, value types, known tags. Component fields are left as
// values for the instantiation to check against the component types.
// Whatever is wrong goes to `problems`; the result holds what could be read.
class DefReader {
 public:
  explicit DefReader(Problems& problems) : _problems(problems) {}

  // An object of a scene or template. `defaultName` names a template's root
  // when it gives no name; plain objects must name themselves.
  ObjectDef object(const Value& v, const std::string& defaultName = {});
  ComponentDef component(const Value& v);
  // {"object": path, "component": type, "index": n, "fields": {...}}; the
  // object is optional where the owner is meant, the component where a
  // default is given.
  OverrideDef override(const Value& v, bool needsObject, const std::string& defaultComponent = {},
                       const std::vector<std::string>& extraKeys = {});
  std::vector<OverrideDef> overrides(const Value& v, bool needsObject);

  TemplateDef templateFile(const Value& v, const std::string& name);
  // A scene file's own content; "include" and "level" are left to the
  // caller, which reads those files (`includes` and `levelFile` return them).
  SceneDef sceneFile(const Value& v, std::vector<Value>& includes, Value& levelFile);
  PhysicsLayersDef physics(const Value& v);

 private:
  std::vector<ObjectDef> objects(const Value& v);
  Problems& _problems;
};

}  // namespace bb
