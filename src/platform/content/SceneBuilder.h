#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Defs.h"
#include "platform/content/LoadContext.h"

namespace bb {

class GameObject;
class Transform;

// Where templates come from (the content library caches them).
class TemplateSource {
 public:
  // Null when there is no such template; a template file that exists but is
  // broken also gives null after adding its problems to `problems`.
  virtual const TemplateDef* findTemplate(std::string_view name, Problems& problems) = 0;
  // Whether a template file of that name exists (broken or not).
  virtual bool templateExists(std::string_view name) const = 0;
  // Every template name, for "did you mean" hints.
  virtual std::vector<std::string> templateNames() const = 0;

 protected:
  ~TemplateSource() = default;
};

// Makes objects from definitions inside one load: the object tree, its
// components with their fields, template copies (with the placing file's
// values over the template's), and overrides. References wait in the
// context until the caller resolves them, once the whole load exists.
//
// A template instance is built in layers: the innermost template's root
// first, then each template based on it, then the placing object; each
// layer adds its components, children and overrides, and the outermost
// layer that gives a name, tag, active flag or placement wins.
class SceneBuilder {
 public:
  SceneBuilder(LoadContext& context, TemplateSource& templates) : _context(context), _templates(templates) {}

  // Builds `def` below `parent` (null: a root of the scene). Null when no
  // object could be made (an unknown template); problems are reported.
  GameObject* build(const ObjectDef& def, Transform* parent);

  // Sets fields of a component that exists: on the object at `o.object`
  // from `base` (null: from the scene's roots).
  void applyOverride(const OverrideDef& o, GameObject* base);

 private:
  struct Layer {
    const ObjectDef* def;
    bool fromTemplate;  // references inside are relative to the instance root
  };

  bool collectLayers(const ObjectDef& def, std::vector<Layer>& layers, std::vector<std::string>& chain);
  void addComponents(GameObject& object, const std::vector<ComponentDef>& components);

  LoadContext& _context;
  TemplateSource& _templates;
  std::vector<std::string> _building;  // templates being built, outermost first
};

}  // namespace bb
