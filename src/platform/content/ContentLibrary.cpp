/*
 * Turns the JSON files under the root into definitions, and definitions into game objects. A scene
 * file and its includes are merged into one SceneDef; buildInto() then sets the layers, builds the
 * objects and bricks, applies the overrides and resolves references last. Creation hooks run only
 * when all of that left no problem. Running scenes get their copies of templates through
 * instantiate(). Templates and physics settings are kept after their first read together with
 * their problems, so the same library does not see later edits to them.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <iterator>

#include "platform/content/ComponentTypes.h"
#include "platform/content/DefReader.h"
#include "platform/content/JsonReader.h"
#include "platform/content/LoadContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace bb {
namespace fs = std::filesystem;

namespace {

const char* const kPhysicsFile = "physics.json";

bool isFile(const fs::path& path) {
  // With an error code the call does not throw; a path that cannot be examined counts as no file.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

template <class T>
void append(std::vector<T>& to, std::vector<T>&& more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Reads the fields of every component and override of a template once, so
// that each copy of it only sets them.
void compileFields(ObjectDef& object, FieldReader& reader) {
  ComponentTypes& types = ComponentTypes::global();
  for (ComponentDef& c : object.components) {
    // An empty or unknown type leaves `compiled` null.
    if (const ComponentType* type = c.type.empty() ? nullptr : types.find(c.type)) {
      c.compiled = std::make_shared<const CompiledFields>(type->compile(c.fields, reader));
    }
  }
  for (OverrideDef& o : object.overrides) {
    if (const ComponentType* type = o.component.empty() ? nullptr : types.find(o.component)) {
      o.compiled = std::make_shared<const CompiledFields>(type->compile(o.fields, reader));
    }
  }
  for (ObjectDef& child : object.children) compileFields(child, reader);
}

}  // namespace

// _assets is built from _root, not from the parameter, which has been moved from by then; _root
// must stay declared before it.
ContentLibrary::ContentLibrary(fs::path root) : _root(std::move(root)), _assets(_root) {}

std::vector<std::string> ContentLibrary::load() {
  Problems problems;
  _assets.loadArt(problems);
  _buildList.load(_root, problems);
  return problems.take();
}

std::vector<std::string> ContentLibrary::buildScene(Scene& scene, const std::string& file,
                                                    const std::string& levelFile) {
  Problems problems;
  std::optional<SceneDef> def = readScene(file, problems);
  if (!def) return problems.take();
  if (!levelFile.empty()) {
    // Replaces whatever level the scene named. That one has already been read by readScene(), so
    // its problems still stop the build.
    def->level = readLevel(levelFile, problems);
    if (!def->level) return problems.take();
  }
  const std::vector<GameObject*> roots = buildInto(scene, *def, problems);
  // Returning here leaves the scene partly filled, with no hook run and no instantiator set.
  if (!problems.empty()) return problems.take();
  // Both this and useScene() come before the hooks, since a hook may already copy templates or
  // release unused assets.
  installInstantiator(scene);
  _assets.useScene(scene);
  for (GameObject* root : roots) root->runCreate();
  return {};
}

void ContentLibrary::populate(Scene& scene, const std::string& file, Problems& problems) {
  if (std::optional<SceneDef> def = readScene(file, problems)) buildInto(scene, *def, problems);
}

std::vector<GameObject*> ContentLibrary::buildInto(Scene& scene, const SceneDef& def, Problems& problems) {
  // Refers either to the scene's own layers or to the kept ones, without a copy. With its own
  // layers, a scene does not pick up problems of the shared file.
  const PhysicsLayersDef& layers = def.physics ? *def.physics : physics(problems);
  scene.system<PhysicsWorld>().setLayers(layers.layers, layers.ignoredPairs);

  LoadContext context(problems, _assets, scene, layers.layers);
  SceneBuilder builder(context, *this);
  std::vector<GameObject*> roots;
  for (const ObjectDef& object : def.objects) {
    if (GameObject* made = builder.build(object, nullptr)) roots.push_back(made);
  }
  if (def.level) {
    for (const ObjectDef& object : levelFormat()->expand(*this, *def.level, problems)) {
      if (GameObject* made = builder.build(object, nullptr)) roots.push_back(made);
    }
  }
  // Overrides wait until objects and bricks all exist, so they can reach any of them. The level's
  // run after the scene's, so where both set the same plain field the level's value stays.
  for (const OverrideDef& o : def.overrides) builder.applyOverride(o, nullptr);
  if (def.level) {
    for (const OverrideDef& o : def.level->overrides) builder.applyOverride(o, nullptr);
  }
  // Setting a reference only defers it, so this must follow the last build and override; an object
  // may then refer to one built after it.
  context.resolveAll();
  return roots;
}

GameObject* ContentLibrary::instantiate(Scene& scene, std::string_view templateName, Vec3 position, Vec3 eulerDegrees) {
  // The cache is asked first, which spares the disk for a template used before. A broken one that
  // is cached passes this test and fails below with its kept problems.
  if (!_templates.contains(templateName) && !templateExists(templateName)) {
    logProblem("instantiate: there is no template \"" + std::string(templateName) + "\" (templates/" +
               std::string(templateName) + ".json)");
    ++_failedCopies;
    return nullptr;
  }
  Problems problems;
  ObjectDef def;
  def.templateName = std::string(templateName);
  def.position = position;
  def.rotation = eulerDegrees;
  // There is no file behind this definition, so problems in it are placed under "instantiate".
  def.at = Value::string(def.templateName, std::make_shared<const std::string>("instantiate"), {});

  LoadContext context(problems, _assets, scene, layerNames(scene, problems));
  SceneBuilder builder(context, *this);
  GameObject* object = builder.build(def, nullptr);
  context.resolveAll();
  if (!problems.empty()) {
    for (const std::string& line : problems.lines()) logProblem(line);
    // What was made stays in the scene, but out of every lookup and hook.
    if (object) object->setActive(false);
    ++_failedCopies;
    return nullptr;
  }
  object->runCreate();
  return object;
}

void ContentLibrary::installInstantiator(Scene& scene) {
  // The scene keeps a raw pointer to this library, which must therefore outlive any instantiate
  // call on the scene.
  scene.setInstantiator([this](Scene& s, std::string_view name, Vec3 position, Vec3 rotation) {
    return instantiate(s, name, position, rotation);
  });
}

std::vector<std::string> ContentLibrary::layerNames(Scene& scene, Problems& problems) {
  // The world's layers come first because the scene may have been built with its own instead of
  // the shared ones.
  if (const PhysicsWorld* world = scene.findSystem<PhysicsWorld>()) return world->layers().names();
  return physics(problems).layers;
}

std::optional<SceneDef> ContentLibrary::readScene(const std::string& file, Problems& problems) {
  std::vector<std::string> stack;
  return readSceneFile(file, problems, stack);
}

std::optional<SceneDef> ContentLibrary::readSceneFile(const std::string& file, Problems& problems,
                                                      std::vector<std::string>& stack) {
  const std::optional<Value> v = readJsonFile(_root, file, problems);
  if (!v) return std::nullopt;
  DefReader reader(problems);
  std::vector<Value> includes;
  Value levelFile;
  SceneDef own = reader.sceneFile(*v, includes, levelFile);

  SceneDef merged;
  merged.file = file;
  merged.name = own.name;
  // `stack` holds the files being read, from the outermost inwards. If a.json includes b.json and
  // b.json includes a.json, the stack is [a, b] when b's include is examined, so a is found and
  // skipped. Only such loops are refused: a file is popped when done, so two others may both
  // include it.
  stack.push_back(file);
  for (const Value& include : includes) {
    const std::string& path = include.asString();
    if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
      problems.add(include, "the scene \"" + path + "\" includes itself");
      continue;
    }
    if (!isFile(_root / path)) {
      problems.add(include, "no scene file \"" + path + "\"");
      continue;
    }
    std::optional<SceneDef> included = readSceneFile(path, problems, stack);
    if (!included) continue;
    // Included content goes in ahead of the file's own, so the including file's overrides run
    // later. For physics and level a later include replaces an earlier one, and the file's own
    // replaces both; one that has none leaves the earlier value.
    append(merged.objects, std::move(included->objects));
    append(merged.overrides, std::move(included->overrides));
    if (included->physics) merged.physics = std::move(included->physics);
    if (included->level) merged.level = std::move(included->level);
  }
  stack.pop_back();
  append(merged.objects, std::move(own.objects));
  append(merged.overrides, std::move(own.overrides));
  if (own.physics) merged.physics = std::move(own.physics);
  if (levelFile.isString()) {
    if (!isFile(_root / levelFile.asString())) {
      problems.add(levelFile, "no level file \"" + levelFile.asString() + "\"");
    } else if (!levelFormat()) {
      problems.add(levelFile, "this game has no level files");
    } else {
      // A level that cannot be read gives null here, and does not fall back to an included scene's
      // level.
      merged.level = readLevel(levelFile.asString(), problems);
    }
  }
  return merged;
}

std::shared_ptr<const LevelData> ContentLibrary::readLevel(const std::string& file, Problems& problems) {
  LevelFormat* format = levelFormat();
  if (!format) {
    problems.add(file, "/", "this game has no level files");
    return nullptr;
  }
  return format->read(*this, file, problems);
}

LevelFormat* ContentLibrary::levelFormat() {
  // Null is a valid answer, for a game without level files, so a separate flag records that the
  // question was asked. A format registered after the first call is not picked up.
  if (!_levelFormatMade) {
    _levelFormat = makeLevelFormat();
    _levelFormatMade = true;
  }
  return _levelFormat.get();
}

const PhysicsLayersDef& ContentLibrary::physics(Problems& problems) {
  if (!_physics) {
    Problems physicsProblems;
    // Default layers stand in when the file is missing or cannot be parsed, so the reference
    // returned below is valid in every case.
    _physics.emplace();
    if (isFile(_root / kPhysicsFile)) {
      if (std::optional<Value> v = readJsonFile(_root, kPhysicsFile, physicsProblems)) {
        DefReader reader(physicsProblems);
        _physics = reader.physics(*v);
      }
    }
    _physicsProblems = physicsProblems.take();
  }
  // Repeated to each caller, not just the first, so every scene that falls back on a faulty file
  // is told about it.
  problems.append(_physicsProblems);
  return *_physics;
}

const TemplateDef* ContentLibrary::findTemplate(std::string_view name, Problems& problems) {
  auto it = _templates.find(name);
  if (it == _templates.end()) {
    CachedTemplate cached;
    const std::string file = "templates/" + std::string(name) + ".json";
    if (templateExists(name)) {
      Problems templateProblems;
      if (std::optional<Value> v = readJsonFile(_root, file, templateProblems)) {
        DefReader reader(templateProblems);
        TemplateDef def = reader.templateFile(*v, std::string(name));
        if (templateProblems.empty()) {
          // Asset names are looked up now and kept in the setters, so the art should be loaded
          // before any template is first read.
          FieldReader fields(templateProblems, _assets);
          compileFields(def.root, fields);
        }
        // A template with mistakes is not used: its problems stand for it.
        if (templateProblems.empty()) cached.def = std::move(def);
      }
      cached.problems = templateProblems.take();
      // Makes sure a null definition comes with at least one problem. For a missing "brick" the
      // line is "templates/brick.json: /: cannot be read".
      if (!cached.def && cached.problems.empty()) cached.problems.push_back(file + ": /: cannot be read");
    }
    // Failures are stored as well, so a broken file is not parsed again for each copy.
    it = _templates.emplace(std::string(name), std::move(cached)).first;
  }
  problems.append(it->second.problems);
  // The pointer stays good for the library's lifetime: entries are not removed, and a std::map
  // does not move them as it grows.
  return it->second.def ? &*it->second.def : nullptr;
}

bool ContentLibrary::templateExists(std::string_view name) const {
  return !name.empty() && isFile(_root / ("templates/" + std::string(name) + ".json"));
}

std::vector<std::string> ContentLibrary::templateNames() const {
  std::vector<std::string> names;
  for (const std::string& file : filesIn("templates")) {
    // Cuts the folder and the extension but keeps subfolders: "templates/ui/button.json" has 24
    // characters, 24 - 15 = 9 are taken from position 10, giving "ui/button".
    names.push_back(file.substr(std::string("templates/").size(), file.size() - std::string("templates/.json").size()));
  }
  return names;
}

std::vector<std::string> ContentLibrary::filesIn(const std::string& folder) const {
  std::vector<std::string> files;
  std::error_code ec;
  const fs::path base = _root / folder;
  if (!fs::is_directory(base, ec)) return files;
  // An error while stepping ends the walk without throwing, and the files found so far are
  // returned.
  for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    // Forward slashes on every platform, so these paths compare equal to the ones written in
    // content files.
    files.push_back((fs::path(folder) / fs::relative(it->path(), base)).generic_string());
  }
  // Directories are walked in no fixed order; sorting gives the same list, and so the same order
  // of problems, on each run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace bb
