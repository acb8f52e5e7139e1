/*
 * Looks up what field values name while a load builds its scene. Sprites and clips are resolved at
 * once, but object references go through defer, which stores them with the current scope;
 * resolveAll later hands each a ScopedResolver that searches from that scope with findPath.
 * resolveAll must therefore run after the objects exist, and while the stored scopes are still
 * alive.
 */
#include "platform/content/LoadContext.h"

#include "platform/audio/AudioClip.h"
#include "platform/content/ContentAssets.h"
#include "platform/content/ValueDecode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bb {
namespace {

class ScopedResolver : public Resolver {
 public:
  ScopedResolver(const LoadContext& context, Problems& problems, GameObject* scope)
      : _context(context), _problems(problems), _scope(scope) {}

  GameObject* object(const Value& path) override {
    if (path.isNull()) return nullptr;
    if (!path.isString()) {
      _problems.add(path, expected("an object path such as \"HUD/Canvas\"", path));
      return nullptr;
    }
    GameObject* found = _context.findPath(_scope, path.asString());
    if (!found) {
      const std::string from = _scope ? "in the template \"" + _scope->name() + "\"" : "in the scene";
      _problems.add(path, "no object at \"" + path.asString() + "\" " + from);
    }
    return found;
  }
  Problems& problems() override { return _problems; }
  bool incomplete(const GameObject& object) const override { return _context.incomplete(object); }

 private:
  const LoadContext& _context;
  Problems& _problems;
  GameObject* _scope;
};

// Looks at direct children only; the first match wins when names repeat.
GameObject* childNamed(const Transform& parent, std::string_view name) {
  for (Transform* child : parent.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
  }
  return nullptr;
}

}  // namespace

LoadContext::LoadContext(Problems& problems, ContentAssets& assets, Scene& scene, std::vector<std::string> layers)
    : FieldReader(problems, assets), _scene(scene), _layers(std::move(layers)) {}

bool FieldReader::sprite(const Value& name, Sprite*& out) {
  if (name.isNull()) {
    out = nullptr;
    return true;
  }
  if (!name.isString()) {
    _problems.add(name, expected("a sprite name", name));
    return false;
  }
  // "?name" is a sprite that may not exist (yet): none when it is missing.
  const std::string& text = name.asString();
  // "?Star" looks up "Star" and gives null with success when it is missing, while a missing "Star"
  // is reported. On failure `out` is not touched.
  const bool optional = !text.empty() && text[0] == '?';
  const std::string spriteName = optional ? text.substr(1) : text;
  Sprite* found = _assets.sprite(spriteName);
  if (!found && !optional) {
    _problems.add(name, "unknown sprite \"" + text + "\"" + didYouMean(text, _assets.spriteNames()));
    return false;
  }
  out = found;
  return true;
}

bool FieldReader::clip(const Value& name, AudioClip*& out) {
  if (name.isNull()) {
    out = nullptr;
    return true;
  }
  if (!name.isString()) {
    _problems.add(name, expected("a sound clip name", name));
    return false;
  }
  AudioClip* found = _assets.clip(name.asString());
  if (!found) {
    _problems.add(name,
                  "unknown sound clip \"" + name.asString() + "\" (no audio/" + name.asString() + kClipExtension + ")");
    return false;
  }
  out = found;
  return true;
}

void LoadContext::defer(const Component& component, std::string_view field, std::function<void(Resolver&)> resolve) {
  auto key = std::make_pair(&component, std::string(field));
  auto it = _deferredIndex.find(key);
  if (it != _deferredIndex.end()) {
    // The replacement keeps the old slot, and so its turn, but takes the current scope, because
    // its path is relative to the file that overrides.
    _deferred[it->second] = {_scope, std::move(resolve)};
    return;
  }
  // The size before the push is the index the new entry gets, so this must come first.
  _deferredIndex.emplace(std::move(key), _deferred.size());
  _deferred.push_back({_scope, std::move(resolve)});
}

void LoadContext::resolveAll() {
  std::vector<Deferred> pending;
  // The queue is emptied first, so a callback that defers again adds to the next round instead of
  // growing the vector being walked.
  pending.swap(_deferred);
  _deferredIndex.clear();
  for (Deferred& d : pending) {
    ScopedResolver resolver(*this, problems(), d.scope);
    d.resolve(resolver);
  }
}

GameObject* LoadContext::findPath(GameObject* scope, std::string_view path) const {
  // An empty path without a scope falls through and finds nothing, since the scene root is not an
  // object.
  if (path == "." || (path.empty() && scope)) return scope;
  GameObject* at = scope;
  size_t start = 0;
  // `<=` gives a trailing slash one more round: for "HUD/" start is 4, the size, so the name is
  // empty and the result null.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view name = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (name.empty()) return nullptr;
    GameObject* next = nullptr;
    // A null `at` means no scope and no step taken yet, so the first name is sought among the
    // scene's parentless objects.
    if (at) {
      next = childNamed(at->transform(), name);
    } else {
      for (const auto& object : _scene.objects()) {
        if (!object->transform().parent() && object->name() == name) {
          next = object.get();
          break;
        }
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return at;
}

}  // namespace bb
