#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/Problems.h"
#include "platform/content/Value.h"

namespace bb {

class AudioClip;
class Component;
class ContentAssets;
class GameObject;
class Scene;
class Sprite;

// Finds objects by path once the whole tree of a load exists.
class Resolver {
 public:
  // The object at `path` (a string value: names joined by "/") from the
  // scope the reference was written in; reports and returns null when there
  // is none. A null value is no object, and no problem.
  virtual GameObject* object(const Value& path) = 0;
  virtual Problems& problems() = 0;
  // An object one of whose components has an unknown type: what is missing
  // on it was already reported, so checks against it stay quiet.
  virtual bool incomplete(const GameObject& object) const = 0;

 protected:
  ~Resolver() = default;
};

// What reading field values needs, in a load or when a template is read
// once for all its copies: where problems go, and sprites and clips by name.
class FieldReader {
 public:
  FieldReader(Problems& problems, ContentAssets& assets) : _problems(problems), _assets(assets) {}

  Problems& problems() { return _problems; }

  // Null values give null. False (reported) for an unknown name, except
  // for a sprite name written "?name", which gives null when missing.
  bool sprite(const Value& name, Sprite*& out);
  bool clip(const Value& name, AudioClip*& out);

 private:
  Problems& _problems;
  ContentAssets& _assets;
};

// What setting fields needs while a load builds objects: besides reading
// values, the scene, its collision layers, and the references that must
// wait until every object of the load exists.
//
// References are written relative to the file they appear in: in a template,
// from the template's root ("" is the root, "Trail/Glow" a grandchild); in a
// scene or level file, from the scene's root objects ("HUD/Canvas/ScoreText").
class LoadContext : public FieldReader {
 public:
  LoadContext(Problems& problems, ContentAssets& assets, Scene& scene, std::vector<std::string> layers);

  Scene& scene() { return _scene; }
  const std::vector<std::string>& layers() const { return _layers; }

  void markIncomplete(const GameObject& object) { _incomplete.insert(&object); }
  bool incomplete(const GameObject& object) const { return _incomplete.contains(&object); }

  // The root references are relative to: a template's root, or null for
  // the scene's root objects. The builder sets it as it goes.
  GameObject* scope() const { return _scope; }
  GameObject* setScope(GameObject* scope) { return std::exchange(_scope, scope); }

  // Runs `resolve` once the tree is complete, with the current scope. A later
  // deferral for the same component and field replaces an earlier one, so
  // overrides of reference fields win.
  void defer(const Component& component, std::string_view field, std::function<void(Resolver&)> resolve);
  // Resolves every deferred reference, in the order they were first given.
  void resolveAll();

  // The object at `path` from `scope` (see above); null when there is none.
  GameObject* findPath(GameObject* scope, std::string_view path) const;

 private:
  struct Deferred {
    GameObject* scope;
    std::function<void(Resolver&)> resolve;
  };

  Scene& _scene;
  std::vector<std::string> _layers;
  GameObject* _scope = nullptr;
  std::vector<Deferred> _deferred;
  std::map<std::pair<const Component*, std::string>, size_t, std::less<>> _deferredIndex;
  std::set<const GameObject*> _incomplete;
};

}  // namespace bb
